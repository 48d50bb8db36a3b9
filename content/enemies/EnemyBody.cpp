/*
 * Builds enemy bodies from primitive shapes and jointed bones, and fits the enemy's root with the
 * parts its controller needs. SetUpRoot comes first: it sets up the layers, gives the root its
 * capsule, rigid body and sound source, and returns the model object under which a skeleton is
 * then hung. Bone makes a posable joint with a collider and a mass, while Piece adds a visible
 * shape with no collider of its own. The names and nesting of the bones must agree with the paths
 * the animation clips use.
 */
#include "content/enemies/EnemyBody.h"

#include <algorithm>

#include "content/ArrowTemplates.h"
#include "content/EffectLooks.h"
#include "core/WorldScale.h"
#include "content/enemies/EnemyAnimations.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyAnimatorEventHandler.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyIKControl.h"
#include "platform/Animation.h"
#include "platform/Audio.h"

namespace wb::EnemyBody {

// ---- layers ----

void SetUpLayers() {
  // SetUpRoot calls this for every enemy; once the layer has its name, the rest has been done and
  // is skipped.
  if (LayerMask::LayerToName(kEnemyRootLayer) == "EnemyRoot") return;
  LayerMask::SetLayerName(kEnemyLayer, "Enemy");
  LayerMask::SetLayerName(kEnemyRootLayer, "EnemyRoot");
  // Enemies' limbs do not collide with each other, neither between neighbours nor within one body,
  // where adjoining colliders overlap at the joints.
  Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer, true);
  // The root's capsule is for walking. An arrow passes through it and meets the bones, which sit
  // on the enemy layer, and the capsule does not push against its own limbs or other enemies'
  // roots.
  for (int layer : {ArrowTemplates::kArrowLayer, kEnemyLayer, kEnemyRootLayer})
    Physics::IgnoreLayerCollision(kEnemyRootLayer, layer, true);
}

// Every layer but these four counts as ground, so an enemy cannot take its own capsule, another
// enemy or an arrow for the floor.
int GroundMask() { return ~((1 << kEnemyLayer) | (1 << kEnemyRootLayer) | (1 << ArrowTemplates::kArrowLayer) | (1 << 2)); }

// ---- pieces ----

GameObject* Piece(Transform& parent, const char* name, PrimitiveType type, Vector3 position, Vector3 size, Color color,
                  Vector3 euler) {
  // The size is the full extent along each axis before the turn by euler. The position is the
  // centre of the shape, in the parent's space.
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(euler);
  // Capsules and cylinders are 2 high at unit scale; every other primitive is 1 across.
  bool tall = type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
  // A capsule asked to be 0.32 high gets a Y scale of 0.16, since 0.16 times 2 is 0.32; a box of
  // that height gets 0.32.
  go->transform().SetLocalScale(tall ? Vector3{size.x, size.y / 2, size.z} : size);
  go->AddComponent<MeshRenderer>(type, color);
  return go;
}

// Unlit and emitting its own colour, so it looks the same in shadow as in light.
Material Glow(Color color) {
  Material m;
  m.color = color;
  m.emission = color;
  m.unlit = true;
  return m;
}

// ---- bones ----

// Bones weigh what a game ragdoll weighs (a soldier about 20 kg in all), so that blasts, whose
// pushes are made for such bodies, throw the dead about.
constexpr float kRagdollMass = 1.0f / 3;

Transform& Bone(Transform& parent, const char* name, Vector3 position, const Shape& shape, float mass) {
  GameObject* go = GameObject::Create(name, &parent);
  go->layer = kEnemyLayer;
  Transform& t = go->transform();
  t.SetLocalPosition(position);
  Rigidbody& body = go->AddComponent<Rigidbody>();
  // The parts of a humanoid at s = 1 add up to 71 before this factor: 10 hips, 20 spine, 5 head,
  // 10 arms and 26 legs. A third of that is about 23.7 kg.
  body.SetMass(mass * kRagdollMass);
  body.SetGravityScale(WorldScale::kBodyGravityScale);  // a ragdoll falls as a body does
  // While alive the bone is moved by the animation, not by physics. To turn the body into a
  // ragdoll, both this and the gravity switch below have to be reversed on each bone.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  if (shape.kind == Shape::Kind::Capsule) {
    auto& c = go->AddComponent<CapsuleCollider>();
    c.SetCenter(shape.center);
    c.SetRadius(shape.radius);
    c.SetHeight(shape.height);
    c.SetDirection(shape.axis);
  } else {
    auto& c = go->AddComponent<BoxCollider>();
    c.SetCenter(shape.center);
    c.SetSize(shape.size);
  }
  // Finds the nearest body above the new bone and joins the two. Objects without a Rigidbody, such
  // as the model, are stepped over, so parents must be built before their children. For the hips
  // the search ends at the enemy's root and no joint is made; otherwise a falling ragdoll would
  // hang from the root. This depends on the root having its EnemyController before any bone is
  // built.
  for (Transform* up = &parent; up; up = up->parent()) {
    if (Rigidbody* above = up->GetComponent<Rigidbody>()) {
      if (up->GetComponent<EnemyController>()) break;  // the root's body is not part of the ragdoll
      auto& joint = go->AddComponent<CharacterJoint>();
      joint.connectedBody = above;
      break;
    }
  }
  return t;
}

// ---- the root ----

Transform& SetUpRoot(EnemyController& ec, EnemyType::Type kind, RootSize size) {
  // The caller provides an object that already has its EnemyController, and builds the bones under
  // the returned model afterwards; they do not exist yet when the Animator is added.
  SetUpLayers();
  GameObject& root = ec.gameObject();
  root.tag = "Enemy";
  root.layer = kEnemyRootLayer;
  // The type is held in two places on the controller, and both are given the same value so that
  // readers of either agree.
  ec.MyType.enemyType = kind;
  ec.enemytype.enemyType = kind;
  ec.ApplyGravity = true;
  ec.GroundLayer = GroundMask();
  ec.doordamage = 0.1f;  // a strike a second at the gate
  ec.physicMaterial.dynamicFriction = ec.physicMaterial.staticFriction = 0.8f;

  // The root stays at unit scale (the level sets it so); the model under it is drawn in metres
  // at the world's scale, and the root's own sizes are converted here.
  const float k = WorldScale::kPerMetre;
  ec.gravity = WorldScale::kGravity;
  auto& cc = root.AddComponent<CharacterController>();
  // Sizes arrive in drawn metres and are halved here: a height of 1.8 becomes 0.9 world units.
  cc.SetHeight(size.height * k);
  cc.SetRadius(size.radius * k);
  // The skin is scaled before the centre below is worked out from it. That centre uses the larger
  // of half the height and the radius, because a capsule cannot be shorter than its two round
  // ends: height 1 and radius 0.8 give 0.8 × 0.5 = 0.4 plus the skin, where half the height would
  // sink the lower end beneath the root.
  cc.skinWidth *= k;
  // The capsule rests skinWidth above what it stands on; it is raised by as much so that the
  // root, and the ground probe just above it, sit on the ground.
  cc.SetCenter({0, std::max(size.height / 2, size.radius) * k + cc.skinWidth, 0});
  // A small enemy climbs smaller steps: a height of 1.8 is capped at 0.3 and gives 0.15 world
  // units, while a height of 0.6 gives 0.2 and so 0.1.
  cc.stepOffset = std::min(0.3f, size.height / 3) * k;
  ec.CC = &cc;
  auto& rig = root.AddComponent<Rigidbody>();
  // The CharacterController moves the root, so its rigid body is kinematic and takes no gravity
  // from the physics; falling goes through the controller's own gravity value set above.
  rig.SetIsKinematic(true);
  rig.SetUseGravity(false);
  rig.SetMass(10);
  ec.rig = &rig;
  auto& as = root.AddComponent<AudioSource>();
  as.playOnAwake = false;
  // Fully positional sound, so that it fades with distance.
  as.spatialBlend = 1;
  as.minDistance = WorldScale::kEnemySoundFullWithin;
  ec.AS = &as;

  GameObject* probe = GameObject::Create("GroundProbe", &root.transform());
  // A hair above the root's origin, 0.00125 world units, so that a ray cast down from it starts
  // above the ground and not on it.
  probe->transform().SetLocalPosition({0, 0.0025f * k, 0});
  ec.RayCastTransform = &probe->transform();

  GameObject* model = GameObject::Create("Model", &root.transform());
  // Everything built under the model is scaled by this, so bones, pieces and colliders can be
  // given in drawn metres. Applying k to them as well would halve them twice.
  model->transform().SetLocalScale(Vector3::one() * k);
  auto& animator = model->AddComponent<Animator>(EnemyAnimations::Controller(size.skeleton));
  auto& ac = model->AddComponent<AnimatorController>();
  ac.animator = &animator;
  ac.EC = &ec;
  ac.Enemy = true;
  // The spider bosses, the ballista beasts and the dragon take their clips' events on handlers of
  // their own (their weapons add them); a second receiver would strike the gate twice.
  using K = EnemyType::Type;
  if (kind != K::SpiderBossThatShoot && kind != K::EnemySpiderThatLayEggsBoss && kind != K::EnemyTheDragonBoss &&
      kind != K::BuffaloBossTheDestoryerThatShootBallista && kind != K::EnemyBuffaloTheDestoryerThatShootBallista)
    model->AddComponent<EnemyAnimatorEventHandler>().EC = &ec;
  model->AddComponent<EnemyIKControl>().AC = &ac;
  ec.AC = &ac;
  return model->transform();
}

// A shield has its own body and collider on the enemy layer but, unlike a bone, no joint. Once its
// body is no longer kinematic, nothing ties it to the arm. Its mass is set as it stands, without
// the ragdoll factor, and no visible piece is added here.
Transform& ShieldBody(Transform& parent, Vector3 position, Vector3 size, Vector3 euler) {
  GameObject* go = GameObject::Create("Shield", &parent);
  go->layer = kEnemyLayer;
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(euler);
  auto& body = go->AddComponent<Rigidbody>();
  body.SetGravityScale(WorldScale::kBodyGravityScale);
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  body.SetMass(3);
  go->AddComponent<BoxCollider>().SetSize(size);
  return go->transform();
}

ParticleSystem& StrikeDust(Transform& parent, Vector3 position, float size) {
  GameObject* go = GameObject::Create("StrikeDust", &parent);
  go->transform().SetLocalPosition(position);
  auto& dust = EffectLooks::Add(*go, EffectLooks::kDust);
  // A single puff: with no steady rate, the 12 particles come from the one burst at time 0. With
  // size 2 they measure 0.3 to 0.7.
  dust.main.loop = false;
  dust.main.duration = 0.4f;
  dust.main.startSize = FloatRange(0.15f * size, 0.35f * size);
  dust.emission.rateOverTime = 0;
  dust.emission.bursts.push_back({0, 12});
  return dust;
}

// ---- humanoids ----

Humanoid BuildHumanoid(Transform& model, float s, const HumanLook& look, bool arms) {
  Humanoid h;
  h.s = s;
  // Bulk widens the trunk and limbs but not their heights, so a heavy enemy keeps its joints at
  // the same height as a thin one. The scale s applies to everything, masses included.
  const float b = look.bulk;
  auto V = [s](float x, float y, float z) { return Vector3{x * s, y * s, z * s}; };

  // The hip height follows from the legs: 0.95 less 0.03 to the leg and 0.45 to the shin leaves
  // 0.47, and the boot's sole lies 0.42 + 0.05 = 0.47 below the shin's pivot, so it rests at 0. A
  // change to one of these lengths needs a change to the others.
  h.hips = &Bone(model, "Hips", V(0, 0.95f, 0), Shape::Box(V(0, 0.02f, 0), V(0.34f * b, 0.22f, 0.22f * b)), 10 * s);
  Piece(*h.hips, "Pelvis", PrimitiveType::Box, V(0, 0.02f, 0), V(0.34f * b, 0.22f, 0.22f * b), look.pants);
  h.spine = &Bone(*h.hips, "Spine", V(0, 0.12f, 0), Shape::Box(V(0, 0.25f, 0), V(0.38f * b, 0.5f, 0.24f * b)), 20 * s);
  Piece(*h.spine, "Torso", PrimitiveType::Box, V(0, 0.25f, 0), V(0.38f * b, 0.5f, 0.24f * b), look.shirt);
  Piece(*h.spine, "Neck", PrimitiveType::Cylinder, V(0, 0.53f, 0), V(0.1f * b, 0.08f, 0.1f * b), look.skin);
  h.head = &Bone(*h.spine, "Head", V(0, 0.58f, 0), Shape::Capsule(V(0, 0.12f, 0), 0.13f * s, 0.28f * s), 5 * s);
  // The tag goes on the bone, the object that carries the head's collider, and not on the visible
  // skull.
  h.head->gameObject().tag = "Head";
  // The head leaves out the bulk factor, so broad bodies keep a head of normal size.
  Piece(*h.head, "Skull", PrimitiveType::Sphere, V(0, 0.12f, 0), V(0.25f, 0.27f, 0.25f), look.skin);
  Piece(*h.head, "EyeL", PrimitiveType::Sphere, V(-0.05f, 0.14f, 0.11f), V(0.04f, 0.04f, 0.02f), Color::black());
  Piece(*h.head, "EyeR", PrimitiveType::Sphere, V(0.05f, 0.14f, 0.11f), V(0.04f, 0.04f, 0.02f), Color::black());

  if (arms) {
    // Side 0 is the left, at negative X, as in the arm and leg names. The upper arm is built first
    // because the forearm hangs from it and is joined to its body.
    for (int side = 0; side < 2; ++side) {
      float x = side == 0 ? -1.0f : 1.0f;
      Transform& arm = Bone(*h.spine, side == 0 ? "ArmL" : "ArmR", V(0.24f * x * b, 0.46f, 0),
                            Shape::Capsule(V(0, -0.14f, 0), 0.06f * s * b, 0.3f * s), 3 * s);
      Piece(arm, "Sleeve", PrimitiveType::Capsule, V(0, -0.14f, 0), V(0.12f * b, 0.32f, 0.12f * b), look.shirt);
      Transform& fore = Bone(arm, side == 0 ? "ForearmL" : "ForearmR", V(0, -0.3f, 0),
                             Shape::Capsule(V(0, -0.13f, 0), 0.05f * s * b, 0.28f * s), 2 * s);
      Piece(fore, "Forearm", PrimitiveType::Capsule, V(0, -0.13f, 0), V(0.1f * b, 0.28f, 0.1f * b), look.skin);
      Piece(fore, "Hand", PrimitiveType::Sphere, V(0, -0.29f, 0), V(0.1f * b, 0.11f, 0.1f * b), look.skin);
      (side == 0 ? h.armL : h.armR) = &arm;
      (side == 0 ? h.forearmL : h.forearmR) = &fore;
    }
  } else {
    // Without arms the four pointers are null, so callers must test them before hanging a weapon
    // or a shield there.
    h.armL = h.forearmL = h.armR = h.forearmR = nullptr;
  }

  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    Transform& leg = Bone(*h.hips, side == 0 ? "LegL" : "LegR", V(0.1f * x * b, -0.03f, 0),
                          Shape::Capsule(V(0, -0.22f, 0), 0.08f * s * b, 0.45f * s), 8 * s);
    Piece(leg, "Thigh", PrimitiveType::Capsule, V(0, -0.22f, 0), V(0.15f * b, 0.46f, 0.15f * b), look.pants);
    // The shin pivots 0.45 below the top of the leg, the length of the thigh's capsule, so that
    // the knee bends where the two meet.
    Transform& shin = Bone(leg, side == 0 ? "ShinL" : "ShinR", V(0, -0.45f, 0),
                           Shape::Capsule(V(0, -0.22f, 0), 0.065f * s * b, 0.44f * s), 5 * s);
    Piece(shin, "Shin", PrimitiveType::Capsule, V(0, -0.2f, 0), V(0.12f * b, 0.4f, 0.12f * b), look.pants);
    Piece(shin, "Boot", PrimitiveType::Box, V(0, -0.42f, 0.04f), V(0.13f * b, 0.1f, 0.24f), look.boots);
    (side == 0 ? h.legL : h.legR) = &leg;
    (side == 0 ? h.shinL : h.shinR) = &shin;
  }
  return h;
}

// ---- four legs ----

Quadruped BuildQuadruped(Transform& model, const QuadLook& look) {
  Quadruped q;
  q.length = look.length, q.height = look.height, q.girth = look.girth;
  const float L = look.length, Hh = look.height, g = look.girth;
  // The two segments together make up the height at which the body's centre is placed.
  const float legLen = Hh * 0.5f;  // each of the two leg segments
  // The trunk's thickness comes from its length: a length of 2 and a girth of 1 give a depth of
  // 0.64 and a width of 0.56. Masses grow with the length alone.
  const float depth = L * 0.32f * g, width = L * 0.28f * g;

  q.body = &Bone(model, "Body", {0, Hh, 0}, Shape::Box({0, 0, 0}, {width, depth, L}), 60 * L);
  // A capsule stands along Y, so the body's length goes into the Y size and the turn of 90 about X
  // lays it along Z.
  Piece(*q.body, "Barrel", PrimitiveType::Capsule, {0, 0, 0}, {width, L, depth}, look.hide, {90, 0, 0});
  Piece(*q.body, "Belly", PrimitiveType::Box, {0, -depth * 0.35f, 0}, {width * 0.8f, depth * 0.35f, L * 0.6f}, look.belly);
  // Axis 2 lays the collider along Z, where the neck reaches forward.
  q.neck = &Bone(*q.body, "Neck", {0, depth * 0.2f, L * 0.45f},
                 Shape::Capsule({0, 0.05f * L, 0.12f * L}, width * 0.3f, L * 0.3f, 2), 8 * L);
  // Turned by 70 and not 90, so the visible neck rises 20 degrees above level towards the head.
  Piece(*q.neck, "NeckPiece", PrimitiveType::Capsule, {0, 0.05f * L, 0.12f * L}, {width * 0.55f, L * 0.32f, width * 0.55f},
        look.hide, {70, 0, 0});
  q.head = &Bone(*q.neck, "Head", {0, 0.06f * L, 0.26f * L}, Shape::Box({0, 0, 0.08f * L}, {width * 0.55f, width * 0.5f, L * 0.28f}), 6 * L);
  q.head->gameObject().tag = "Head";
  Piece(*q.head, "Skull", PrimitiveType::Box, {0, 0, 0.08f * L}, {width * 0.55f, width * 0.5f, L * 0.28f}, look.hide);
  // Glow replaces the renderer's whole material, so the black passed to Piece does not last.
  Piece(*q.head, "EyeL", PrimitiveType::Sphere, {-width * 0.26f, width * 0.1f, 0.12f * L}, Vector3::one() * (0.05f * L), Color::black())
      ->GetComponent<MeshRenderer>()->material = Glow(look.eyes);
  Piece(*q.head, "EyeR", PrimitiveType::Sphere, {width * 0.26f, width * 0.1f, 0.12f * L}, Vector3::one() * (0.05f * L), Color::black())
      ->GetComponent<MeshRenderer>()->material = Glow(look.eyes);

  const char* legNames[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
  const char* shinNames[4] = {"ShinFL", "ShinFR", "ShinBL", "ShinBR"};
  // An even index is a left leg and the first two are the front ones, which gives the order FL,
  // FR, BL, BR of the names. Users of q.leg and q.shin rely on that order.
  for (int i = 0; i < 4; ++i) {
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * width * 0.35f;
    float z = (i < 2 ? 1.0f : -1.0f) * L * 0.36f;
    float r = width * 0.13f;
    q.leg[i] = &Bone(*q.body, legNames[i], {x, -depth * 0.25f, z}, Shape::Capsule({0, -legLen * 0.5f, 0}, r, legLen), 6 * L);
    Piece(*q.leg[i], "Upper", PrimitiveType::Capsule, {0, -legLen * 0.5f, 0}, {r * 2.2f, legLen, r * 2.2f}, look.hide);
    q.shin[i] = &Bone(*q.leg[i], shinNames[i], {0, -legLen, 0}, Shape::Capsule({0, -legLen * 0.45f, 0}, r * 0.8f, legLen * 0.9f), 3 * L);
    Piece(*q.shin[i], "Lower", PrimitiveType::Capsule, {0, -legLen * 0.45f, 0}, {r * 1.7f, legLen * 0.9f, r * 1.7f}, look.hide);
    Piece(*q.shin[i], "Hoof", PrimitiveType::Box, {0, -legLen * 0.9f, r * 0.3f}, {r * 2, r * 1.2f, r * 2.6f}, look.belly);
  }
  // The tail starts at the rear end of the body and runs back along negative Z, its collider along
  // axis 2 and its piece laid flat by the turn of 90.
  q.tail = &Bone(*q.body, "Tail", {0, depth * 0.3f, -L * 0.5f}, Shape::Capsule({0, 0, -0.15f * L}, width * 0.06f, L * 0.3f, 2), 2 * L);
  Piece(*q.tail, "TailPiece", PrimitiveType::Capsule, {0, 0, -0.15f * L}, {width * 0.12f, L * 0.32f, width * 0.12f}, look.hide, {90, 0, 0});
  return q;
}

// ---- spiders ----

namespace {
// A limb piece from `a` to `b` (local to parent).
void Segment(Transform& parent, const char* name, Vector3 a, Vector3 b, float thickness, Color color) {
  // The capsule's long Y axis is turned onto the line from a to b, and its height is their
  // distance, so its ends lie at the two points. The points must differ, as a zero length has no
  // direction.
  Vector3 along = b - a;
  Vector3 euler = Quaternion::FromToRotation(Vector3::up(), along).eulerAngles();
  Piece(parent, name, PrimitiveType::Capsule, (a + b) * 0.5f, {thickness, along.magnitude(), thickness}, color, euler);
}
}  // namespace

Spider BuildSpider(Transform& model, const SpiderLook& look) {
  Spider sp;
  sp.size = look.size;
  const float S = look.size;
  // The feet are placed this far below the leg pivots, which sit at the body's height, so they end
  // on the ground: with size 2 the body is at 0.7 and the feet at -0.7 from it.
  const float lift = S * 0.35f;  // body height above the ground
  sp.body = &Bone(model, "Body", {0, lift, 0}, Shape::Box({0, 0, -0.1f * S}, {0.6f * S, 0.4f * S, 0.9f * S}), 40 * S);
  Piece(*sp.body, "Abdomen", PrimitiveType::Sphere, {0, 0.05f * S, -0.3f * S}, {0.65f * S, 0.5f * S, 0.7f * S}, look.body);
  Piece(*sp.body, "Mark", PrimitiveType::Box, {0, 0.3f * S, -0.32f * S}, {0.2f * S, 0.02f * S, 0.35f * S}, look.marks);
  Piece(*sp.body, "Thorax", PrimitiveType::Sphere, {0, 0, 0.15f * S}, {0.42f * S, 0.3f * S, 0.42f * S}, look.body);
  sp.head = &Bone(*sp.body, "Head", {0, 0, 0.38f * S}, Shape::Capsule({0, 0, 0.04f * S}, 0.14f * S, 0.3f * S, 2), 5 * S);
  sp.head->gameObject().tag = "Head";
  Piece(*sp.head, "HeadPiece", PrimitiveType::Sphere, {0, 0, 0.04f * S}, Vector3::one() * (0.28f * S), look.body);
  for (int i = 0; i < 4; ++i) {
    // Spreads the four eyes evenly about the middle, at -0.09, -0.03, 0.03 and 0.09 times the
    // size.
    float x = (i - 1.5f) * 0.06f * S;
    Piece(*sp.head, "Eye", PrimitiveType::Sphere, {x, 0.07f * S, 0.16f * S}, Vector3::one() * (0.05f * S), Color::black())
        ->GetComponent<MeshRenderer>()->material = Glow(look.eyes);
  }
  Piece(*sp.head, "FangL", PrimitiveType::Cone, {-0.05f * S, -0.08f * S, 0.15f * S}, {0.04f * S, 0.12f * S, 0.04f * S}, look.marks, {180, 0, 0});
  Piece(*sp.head, "FangR", PrimitiveType::Cone, {0.05f * S, -0.08f * S, 0.15f * S}, {0.04f * S, 0.12f * S, 0.04f * S}, look.marks, {180, 0, 0});

  const char* names[2][4] = {{"Leg1L", "Leg2L", "Leg3L", "Leg4L"}, {"Leg1R", "Leg2R", "Leg3R", "Leg4R"}};
  const float spread[4] = {40, 15, -15, -40};  // degrees from straight out, front to back
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) {
      float dir = side == 0 ? -1.0f : 1.0f;
      float reach = 0.55f * S;
      // The sign follows the side, so that a positive spread points a leg forward on both: the
      // front legs get 40 on the left and -40 on the right.
      float yaw = spread[i] * -dir;
      // The pivot sits at the thorax; the collider and the two segments reach out and down from it.
      Quaternion turn = Quaternion::Euler(0, yaw, 0);
      // The turn goes into the knee and foot points and not into the bone. The clips key the
      // bone's rotation outright, so a turn stored there would be lost as soon as one played.
      Vector3 knee = turn * Vector3{dir * reach, 0.2f * S, 0};
      Vector3 foot = turn * Vector3{dir * reach * 1.35f, -lift, 0};
      // The pivots step back along the thorax by a tenth of the size, from 0.2 for the front leg
      // to -0.1 for the last.
      Transform& leg = Bone(*sp.body, names[side][i], {dir * 0.15f * S, 0, (0.2f - 0.1f * i) * S},
                            Shape::Capsule(turn * Vector3{dir * reach * 0.5f, 0.1f * S, 0}, 0.05f * S, reach, 0), 2 * S);
      Segment(leg, "Upper", Vector3::zero(), knee, 0.08f * S, look.legs);
      Segment(leg, "Lower", knee, foot, 0.06f * S, look.legs);
      sp.legs[side][i] = &leg;
    }
  return sp;
}

}  // namespace wb::EnemyBody
