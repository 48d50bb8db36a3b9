/*
 * Builds the things enemies shoot or plant from primitive shapes and wires them into the enemies'
 * controllers. Each projectile has a builder that fills a Shot, lets Projectile<T> make the common
 * parts, then adds its own flag, scales and effects. The result stays in a function-local static
 * Ref, so enemies fitted later get the same template. The Fit functions take an enemy whose body
 * is already built, add aiming points and handlers to it and store the template in its controller.
 * They read ec.AS and ec.AC, so both have to be assigned beforehand; the thief differs in getting
 * a bomb of its own.
 */
#include "content/enemies/EnemyWeapons.h"

#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemyBallistaWeapon.h"
#include "bosses/EnemyBombController.h"
#include "bosses/EnemyCatapultController.h"
#include "bosses/EnemyCatapultWeapon.h"
#include "bosses/EnemyCatapultWeaponShootHandler.h"
#include "bosses/EnemySpearThrowerControlller.h"
#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/EnemySpiderThatLayEggsChildHandler.h"
#include "bosses/EnemySpiderThatShootController.h"
#include "bosses/EnemySpiderThatShootControllerAnimatorEventHandler.h"
#include "bosses/EnemySpiderWeapon.h"
#include "bosses/EnemyTheDragonAnimatorEventHandler.h"
#include "bosses/EnemyTheDragonBoss.h"
#include "bosses/EnemyTheDragonBossFireHandler.h"
#include "bosses/EnemyTheDragonFireWeapon.h"
#include "bosses/EnemyThiefController.h"
#include "bosses/Spear.h"
#include "content/ArrowTemplates.h"
#include "content/EffectLooks.h"
#include "content/MeshKit.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyIKControl.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "player/BlendShapeController.h"

namespace wb::EnemyWeapons {

namespace {

using EnemyBody::Piece;
using P = PrimitiveType;

Color C(int r, int g, int b) { return Color::FromBytes(r, g, b); }

// The mass that turns `perMetre` newtons per metre, applied over one physics step, into a flight
// of kFlightSeconds: the push gives v = d · perMetre · dt / m, so d / v is the flight time.
float MassFor(float perMetre) { return perMetre * Time::fixedDeltaTime() * kFlightSeconds; }

// The recipe Projectile<T> reads. The builders fill the first four fields by position, so their
// order matters; the rest have defaults and are set by name where a shot differs.
struct Shot {
  const char* name;
  MeshKit mesh;
  Color trail;
  float damage;
  float mass = 1;        // only for physics shots
  bool carried = false;  // moved along a path by its handler, not by physics
  float radius = 0.05f;  // collider: a sphere, or a capsule along +z when length > 0
  float length = 0;
  const char* particles = nullptr;  // a look of EffectLooks, null for none
};

ParticleSystem& Effect(Transform& parent, const char* name, const char* look, float size, bool loop) {
  GameObject* go = GameObject::Create(name, &parent);
  ParticleSystem& ps = EffectLooks::Add(*go, look);
  ps.main.loop = loop;
  ps.main.startSize = FloatRange(size * 0.5f, size);
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  return ps;
}

// A projectile template of class T: root (tag "EnemyArrow", enemy flag set), body, collider,
// audio source, "Mesh", "Trail" and, where it has one, "ParticleTrail".
template <class T>
T& Projectile(const Shot& s) {
  // Has to run by the time shots exist, as it stops objects on this layer from hitting enemies.
  // Repeat calls return early, so calling it for each template costs little.
  SetUpLayers();
  GameObject* root = GameObject::Create(s.name);
  root->tag = "EnemyArrow";
  root->layer = kEnemyWeaponLayer;
  T& a = root->template AddComponent<T>();
  // Cleared here so that a builder can set the flag of its own kind afterwards; the archer's arrow
  // sets none.
  a.ArrowType.NormalArrow = false;
  a.AIInfo_.AI = true;
  a.AIInfo_.AIArrowDemage = s.damage;
  Rigidbody& body = root->AddComponent<Rigidbody>();
  body.SetMass(s.mass);
  // Contacts cannot spin the shot; its heading changes only when code turns it.
  body.SetFreezeRotation(true);
  // A carried shot is kinematic and weightless, so forces and gravity cannot pull it off the path
  // its handler sets. The others are dynamic and fall under gravity in flight.
  body.SetIsKinematic(s.carried);
  body.SetUseGravity(!s.carried);
  // Shots are thin and quick; with discrete checks one could be in front of a collider at one step
  // and behind it at the next without a hit.
  body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  Collider* collider = nullptr;
  if (s.length > 0) {
    CapsuleCollider& c = root->AddComponent<CapsuleCollider>();
    // Direction 2 is the z axis, the one the long meshes are laid along by their 90 degree turn
    // about x. The capsule is centred on the root, so a length of 0.78 reaches 0.39 forward and
    // back.
    c.SetDirection(2);
    c.SetRadius(s.radius);
    c.SetHeight(s.length);
    collider = &c;
  } else {
    SphereCollider& c = root->AddComponent<SphereCollider>();
    c.SetRadius(s.radius);
    collider = &c;
  }
  AudioSource& audio = root->AddComponent<AudioSource>();
  // Copies of the template must stay silent when they appear. The blend of 1 below makes the sound
  // fully positional.
  audio.playOnAwake = false;
  audio.spatialBlend = 1;

  GameObject* mesh = GameObject::Create("Mesh", &root->transform());
  MeshRenderer& renderer = mesh->AddComponent<MeshRenderer>(Mesh::Custom(s.mesh.Build()), Material{});
  renderer.castShadows = false;
  GameObject* trailObject = GameObject::Create("Trail", &root->transform());
  TrailRenderer& trail = trailObject->AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  // Thin shots keep a visible streak: the arrow's radius 0.03 would give 0.045 and is raised to
  // 0.08, while the stone's 0.22 gives 0.33.
  trail.startWidth = std::max(0.08f, s.radius * 1.5f);
  trail.endWidth = 0;
  trail.startColor = s.trail;
  trail.endColor = Color{s.trail.r, s.trail.g, s.trail.b, 0};
  trail.minVertexDistance = 0.15f;
  trail.material.unlit = true;
  // Both the component and its object start off, so both have to be turned on before a streak
  // shows.
  trail.SetEnabled(false);
  trailObject->SetActive(false);
  if (s.particles) {
    // For the stone, radius 0.22 gives size 0.55, hence particles of 0.275 to 0.55.
    ParticleSystem& ps = Effect(root->transform(), "ParticleTrail", s.particles, s.radius * 2.5f, true);
    ps.main.startLifetime = FloatRange(0.2f, 0.4f);
    ps.main.startSpeed = FloatRange(0.05f, 0.3f);
    ps.main.maxParticles = 60;
    // Steady emission without bursts. At 60 a second and at most 0.4 seconds of life about 24
    // particles are alive, well under the cap of 60.
    ps.emission.rateOverTime = 60;
    ps.emission.bursts.clear();
    ps.gameObject().SetActive(false);
    a.ParticleTrail.push_back(&ps);
  }
  a.mesh_ = &renderer;
  a.rig = &body;
  a.col = collider;
  // Set before the template is returned, because several builders reuse AS as their
  // ExplosionSound.
  a.AS = &audio;
  a.Trail = &trail;
  return a;
}

// The blast a weapon shows at the gate: parked under its own "Explosion" point, off.
std::vector<Ref<ParticleSystem>> Blast(ArrowInfo& a, const char* name, float size, Transform** parent) {
  // The point and the effect are separate objects, so the caller gets both: the effect in the
  // returned one-element list, the point through parent, which must not be null.
  GameObject* point = GameObject::Create(name, &a.transform());
  ParticleSystem& ps = Effect(point->transform(), "Blast", EffectLooks::kExplosion, size, false);
  ps.emission.enabled = false;
  *parent = &point->transform();
  return {&ps};
}

// ---- the projectiles, one template each per template store ----
ArrowInfo& EnemyArrow() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Enemy Arrow", {}, C(60, 60, 60), kArrowDamage};
  s.mesh.Add(P::Cylinder, {0, 0, 0}, {90, 0, 0}, {0.02f, 0.33f, 0.02f}, C(60, 40, 25));
  s.mesh.Add(P::Cone, {0, 0, 0.38f}, {90, 0, 0}, {0.045f, 0.1f, 0.045f}, C(70, 72, 78));
  s.mesh.Add(P::Box, {0, 0, -0.27f}, {}, {0.004f, 0.045f, 0.1f}, C(30, 30, 30), 4);
  s.mesh.Add(P::Box, {0, 0, -0.27f}, {}, {0.045f, 0.004f, 0.1f}, C(150, 30, 30), 4);
  // The mass is proportional to the force constant, so the two cancel: changing kShotForce leaves
  // the flight time at kFlightSeconds. A target twice as far gets twice the speed and is reached
  // in the same time.
  s.mass = MassFor(EnemyArcherController::kShotForce);
  s.radius = 0.03f;
  s.length = 0.78f;
  made = &Projectile<ArrowInfo>(s);
  return *made;
}

ArrowInfo& SpearShot() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Spear", {}, C(200, 190, 170), kSpearDamage};
  s.mesh.Add(P::Cylinder, {0, 0, 0}, {90, 0, 0}, {0.04f, 0.75f, 0.04f}, C(120, 80, 45));
  s.mesh.Add(P::Cone, {0, 0, 0.85f}, {90, 0, 0}, {0.07f, 0.22f, 0.07f}, C(150, 155, 165));
  s.mass = MassFor(EnemySpearThrowerControlller::kThrowForce);
  s.radius = 0.04f;
  s.length = 1.7f;
  Spear& spear = Projectile<Spear>(s);
  spear.ArrowType.Spear = true;
  // The mesh is baked at its final size, so scales of one keep it as built.
  spear.MeshBeforeShootScale = spear.MeshAfterShootScale = Vector3::one();
  spear.mesh_->transform().SetLocalScale(Vector3::one());
  made = &spear;
  return *made;
}

ArrowInfo& Stone() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Catapult Stone", {}, C(120, 110, 100), kStoneDamage};
  s.mesh.Add(P::Sphere, {0, 0, 0}, {0, 20, 10}, {0.4f, 0.36f, 0.38f}, C(120, 118, 110), 10);
  // No MassFor here: a kinematic body ignores forces, so the default mass of 1 stays.
  s.carried = true;
  s.radius = 0.22f;
  s.particles = EffectLooks::kSmoke;
  EnemyCatapultWeapon& stone = Projectile<EnemyCatapultWeapon>(s);
  stone.ArrowType.EnemyCatapultWeapon = true;
  stone.MeshBeforeShootScale = stone.MeshAfterShootScale = Vector3::one();
  stone.mesh_->transform().SetLocalScale(Vector3::one());
  Transform* parent = nullptr;
  stone.ExplosionParticle = Blast(stone, "Explosion", 1.2f, &parent);
  stone.ExplosionParticleParent = parent;
  // Hangs directly on the stone, without a point of its own, unlike the blast above.
  ParticleSystem& midAir = Effect(stone.transform(), "MidAirExplosion", EffectLooks::kExplosion, 1.0f, false);
  midAir.emission.enabled = false;
  stone.MidAirExplosionParticle = {&midAir};
  // The stone has a single audio source; both fields refer to it.
  stone.ExplosionSound = stone.AS;
  made = &stone;
  return *made;
}

ArrowInfo& Bolt() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Ballista Bolt", {}, C(200, 200, 210), kBoltDamage};
  s.mesh.Add(P::Cylinder, {0, 0, 0}, {90, 0, 0}, {0.06f, 0.5f, 0.06f}, C(90, 60, 35));
  s.mesh.Add(P::Cone, {0, 0, 0.58f}, {90, 0, 0}, {0.12f, 0.2f, 0.12f}, C(85, 88, 95));
  s.mesh.Add(P::Box, {0, 0, -0.42f}, {}, {0.01f, 0.14f, 0.18f}, C(180, 25, 25), 4);
  s.mesh.Add(P::Box, {0, 0, -0.42f}, {}, {0.14f, 0.01f, 0.18f}, C(180, 25, 25), 4);
  s.mass = MassFor(BuffaloBossTheDestoryerThatShootBallista::kShotForce);
  s.radius = 0.06f;
  s.length = 1.2f;
  EnemyBallistaWeapon& bolt = Projectile<EnemyBallistaWeapon>(s);
  bolt.ArrowType.EnemyBallistaWeapon = true;
  bolt.MeshBeforeShootScale = bolt.MeshAfterShootScale = Vector3::one();
  bolt.mesh_->transform().SetLocalScale(Vector3::one());
  Transform* parent = nullptr;
  bolt.ExplosionParticle = Blast(bolt, "Explosion", 0.9f, &parent);
  bolt.ExplosionParticleParent = parent;
  bolt.ExplosionSound = bolt.AS;
  made = &bolt;
  return *made;
}

ArrowInfo& WebBall() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Web Ball", {}, C(235, 235, 225), kWebBallDamage};
  s.mesh.Add(P::Sphere, {0, 0, 0}, {}, {0.32f, 0.32f, 0.32f}, C(235, 235, 225), 10);
  s.mesh.Add(P::Box, {0, 0, 0}, {0, 45, 0}, {0.36f, 0.02f, 0.02f}, C(200, 200, 190), 4);
  s.mesh.Add(P::Box, {0, 0, 0}, {45, 0, 0}, {0.02f, 0.36f, 0.02f}, C(200, 200, 190), 4);
  s.mass = MassFor(EnemySpiderThatShootController::kShotForce);
  s.radius = 0.16f;
  EnemySpiderWeapon& ball = Projectile<EnemySpiderWeapon>(s);
  ball.ArrowType.SpiderShootWeapon = true;
  ball.MeshBeforeShootScale = ball.MeshAfterShootScale = Vector3::one();
  ball.mesh_->transform().SetLocalScale(Vector3::one());
  // The splash below is a child of the ball, not of this mesh, so hiding or scaling the mesh
  // leaves the splash untouched.
  ball.WeaponObject = &ball.mesh_->transform();
  ParticleSystem& splash = Effect(ball.transform(), "Splash", EffectLooks::kExplosion, 0.6f, false);
  // Replaces the start colour of the explosion look with pale web tones.
  splash.main.startColor = ColorRange(C(240, 240, 230), C(190, 220, 160));
  splash.emission.enabled = false;
  ball.ExplosionParticle = {&splash};
  ball.ExplosionSound = ball.AS;
  made = &ball;
  return *made;
}

ArrowInfo& Fireball() {
  static Ref<ArrowInfo> made;
  if (made) return *made;
  Shot s{"Fireball", {}, C(255, 140, 30), kFireballDamage};
  s.mesh.Add(P::Sphere, {0, 0, 0}, {}, {0.45f, 0.45f, 0.45f}, C(255, 150, 40), 10);
  s.carried = true;
  s.radius = 0.25f;
  s.particles = EffectLooks::kFire;
  EnemyTheDragonFireWeapon& fireball = Projectile<EnemyTheDragonFireWeapon>(s);
  fireball.ArrowType.EnemyTheDragonWeapon = true;
  fireball.MeshBeforeShootScale = fireball.MeshAfterShootScale = Vector3::one();
  fireball.mesh_->transform().SetLocalScale(Vector3::one());
  // Replaces the plain material Projectile gave the mesh.
  fireball.mesh_->material = EnemyBody::Glow(C(255, 150, 40));
  fireball.ExplosionSound = fireball.AS;
  made = &fireball;
  return *made;
}

// Adds an empty marker object. Position and angles are local, so they are also subject to the
// parent's scale, which FitArcher has to make up for.
Transform& Point(Transform& parent, const char* name, Vector3 at, Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles(euler);
  return go->transform();
}

// Puts a helper component on its own child of the enemy. The link between helper and controller is
// left to the caller, which sets it in both directions.
template <class H>
H& Handler(EnemyController& ec, const char* name) {
  GameObject* go = GameObject::Create(name, &ec.transform());
  return go->AddComponent<H>();
}

}  // namespace

void SetUpLayers() {
  // The layer's name doubles as the mark that setup is done; if it is already set, the collision
  // rules below are skipped.
  if (LayerMask::LayerToName(kEnemyWeaponLayer) == "EnemyWeapon") return;
  LayerMask::SetLayerName(kEnemyWeaponLayer, "EnemyWeapon");
  // Enemy shots pass through enemy bodies, enemy roots and each other.
  for (int layer : {EnemyBody::kEnemyLayer, EnemyBody::kEnemyRootLayer, kEnemyWeaponLayer})
    Physics::IgnoreLayerCollision(kEnemyWeaponLayer, layer, true);
}

void FitArcher(EnemyArcherController& ec, EnemyBody::Humanoid& h, Transform& bowGrip) {
  // Nocked arrows hang under the bow at five times its scale, so the bow holder is a fifth.
  GameObject* bow = GameObject::Create("BowBend", &bowGrip);
  // The fifth also shrinks the marker positions below, so those are multiplied by 5 to cancel it.
  bow->transform().SetLocalScale(Vector3::one() * 0.2f);
  BlendShapeController& bend = bow->AddComponent<BlendShapeController>();
  bend.AI = true;
  ec.BlendShapeControllerBow = &bend;
  // The arrow lies along the raised bow arm (the grip's -y) past the riser, and is drawn back
  // towards the shoulder.
  const float s = h.s * 5;
  // With h.s = 1 the local offset is (0, -1.5, 0.2), which the holder's scale brings back to (0,
  // -0.3, 0.04) in the grip. The drawn point sits at +0.1, a draw of 0.4. The 90 degree turn
  // points the arrow's +z down the grip's -y.
  ec.ArrowReadytoShootIntialBowPosition = &Point(bow->transform(), "ArrowNocked", Vector3{0, -0.3f, 0.04f} * s, {90, 0, 0});
  ec.ArrowReadytoShootFinalBowPosition = &Point(bow->transform(), "ArrowDrawn", Vector3{0, 0.1f, 0.04f} * s, {90, 0, 0});
  ec.ArrowPrefab = &EnemyArrow();
  ec.EnemyArcherShootAudioSource = ec.AS;
  if (AnimatorController* ac = ec.AC) {
    EnemyIKControl* ik = ac->GetComponent<EnemyIKControl>();
    // May be null when the animator's object has no IK component, hence the check that follows.
    ec.EIKC = ik;
    if (ik) ik->rightHandObj = h.forearmR;
  }
}

void FitSpearThrower(EnemySpearThrowerControlller& ec, Transform& spearGrip) {
  // No rotation is given, so the spear's tip, on its +z, follows the grip's +z.
  ec.SpearThrowerReadytoShootPosition = &Point(spearGrip, "SpearInHand", {0, 0, 0.3f});
  ec.SpearPrefab = &SpearShot();
  ec.EnemySpearThrowerAudioSource = ec.AS;
}

void FitCatapult(EnemyCatapultController& ec, Transform& arm, Vector3 bucket, std::vector<Transform*> tyres, Transform& frame) {
  ec.ShootingArm = &arm;
  // Both points share the bucket's place in the arm's local space, so they swing along with the
  // arm.
  ec.WeaponReadytoShootIntialPosition = &Point(arm, "StoneAngles", bucket);
  ec.WeaponeadytoShootFinalPosition = &Point(arm, "StoneAt", bucket);
  for (Transform* t : tyres) ec.Tyres.push_back(t);
  // The argument true includes inactive parts, so pieces switched off at this time are collected
  // too.
  for (Rigidbody* r : frame.gameObject().GetComponentsInChildren<Rigidbody>(true)) ec.RigidBodies.push_back(r);
  ParticleSystem& blast = Effect(frame, "DeathBlast", EffectLooks::kExplosion, 2.0f, false);
  blast.emission.enabled = false;
  // Assignment starts the list afresh with the blast; the smoke is appended after it and so comes
  // second.
  ec.ExplosionParticle = {&blast};
  ParticleSystem& smoke = Effect(frame, "DeathSmoke", EffectLooks::kSmoke, 1.5f, false);
  smoke.emission.enabled = false;
  ec.ExplosionParticle.push_back(&smoke);
  ec.WeaponPrefab = &Stone();
  ec.EnemyCatapultShootAudioSource = ec.AS;
  EnemyCatapultWeaponShootHandler& handler = Handler<EnemyCatapultWeaponShootHandler>(ec, "ShootHandler");
  handler.ECC = &ec;
  ec.ECWSH = &handler;
}

void FitBallista(BuffaloBossTheDestoryerThatShootBallista& ec, Transform& body, Vector3 stock, float length) {
  Transform& rest = Point(body, "BoltRest", stock);
  ec.WeaponShootParent = &rest;
  // Relative to the rest, the bolt is loaded 0.15 lengths behind and set 0.05 ahead. A length of 2
  // gives -0.3 and 0.1, a slide of 0.4.
  ec.WeaponReadytoShootIntialPosition = &Point(rest, "BoltLoad", Vector3{0, 0, -0.15f} * length);
  ec.WeaponReadytoShootFinalPosition = &Point(rest, "BoltSet", Vector3{0, 0, 0.05f} * length);
  ec.WeaponPrefab = &Bolt();
  ec.BuffaloTheDestoryerThatShootBallistaAudioSource = ec.AS;
  // The event handler goes on the animation controller's object, not on the enemy's root; without
  // a controller none is added.
  if (AnimatorController* ac = ec.AC)
    ac->gameObject().AddComponent<BuffaloBossTheDestroyerThatShootBallistaAnimatorEventHandler>().EC = &ec;
}

void FitSpider(EnemySpiderThatShootController& ec, Transform& body, float size) {
  // Balls gather under the spinnerets and leave over the spider's head.
  Transform& parent = Point(body, "WebPoint", Vector3{0, 0.35f, 0.2f} * size);
  ec.WeaponShootParent = &parent;
  // Offsets add to the parent's: for size 1 the ball starts at (0, 0.25, -0.3) in the body and
  // ends at (0, 0.45, 0.3), moving forwards and up.
  ec.WeaponReadytoShootIntialBowPosition = &Point(parent, "WebStart", Vector3{0, -0.1f, -0.5f} * size);
  ec.WeaponReadytoShootFinalBowPosition = &Point(parent, "WebReady", Vector3{0, 0.1f, 0.1f} * size);
  ec.WeaponPrefab = &WebBall();
  ec.SpiderWeaponShootAudioSource = ec.AS;
  if (AnimatorController* ac = ec.AC)
    ac->gameObject().AddComponent<EnemySpiderThatShootControllerAnimatorEventHandler>().EC = &ec;
  // The egg-laying boss is a shooting spider too, so both kinds come through here; a plain shooter
  // is finished at the return.
  auto* layer = dynamic_cast<EnemySpiderThatLayEggsBossController*>(&ec);
  if (!layer) return;
  layer->ILayEggs = true;
  layer->MyChildType.enemyType = EnemyType::EnemySpiderChild;
  const int brood = 3;
  for (int i = 0; i < brood; ++i) {
    // Spreads the brood evenly at 0, 120 and 240 degrees, each point facing outwards. For size 1
    // the second lands at about (0.69, 0, -0.4). The points hang on the enemy's root, so movement
    // of the body part does not shift them.
    float a = 360.0f * float(i) / float(brood);
    Vector3 at = Quaternion::Euler(0, a, 0) * Vector3{0, 0, 0.8f * size};
    layer->MyChildPositions.push_back(&Point(ec.transform(), "BroodPoint", at, {0, a, 0}));
  }
  EnemySpiderThatLayEggsChildHandler& handler = Handler<EnemySpiderThatLayEggsChildHandler>(ec, "ChildHandler");
  handler.EC = layer;
  layer->ESTLECH = &handler;
}

void FitDragon(EnemyTheDragonBoss& ec, Transform& head, float size) {
  // A child of the head, so the place fire leaves from follows the head's movement.
  ec.FirePosition = &Point(head, "Mouth", Vector3{0, -0.2f, 1.2f} * size);
  ec.WeaponPrefab = &Fireball();
  ec.EnemyTheDragonBossFireAudioSource = ec.AS;
  EnemyTheDragonBossFireHandler& handler = Handler<EnemyTheDragonBossFireHandler>(ec, "FireHandler");
  handler.ED = &ec;
  ec.ETDBFH = &handler;
  if (AnimatorController* ac = ec.AC) ac->gameObject().AddComponent<EnemyTheDragonAnimatorEventHandler>().ED = &ec;
}

// Builds the bomb as a child of this thief, without a shared template. For scale 1 the ball spans
// heights 0 to 0.28, the fuse is centred at 0.33 and the spark starts at 0.38.
void FitThief(EnemyThiefController& ec, float scale) {
  // Planted on the ground just in front of the thief's feet.
  GameObject* root = GameObject::Create("Bomb", &ec.transform());
  root->transform().SetLocalPosition(Vector3{0, 0, 0.45f} * scale);
  EnemyBombController& bomb = root->AddComponent<EnemyBombController>();
  Transform& t = root->transform();
  const float r = 0.14f * scale;
  bomb.BombMesh = &Piece(t, "BombBody", P::Sphere, {0, r, 0}, Vector3::one() * (2 * r), C(25, 25, 28))->transform();
  GameObject* rope = Piece(t, "Fuse", P::Cylinder, {0, 2 * r + 0.05f * scale, 0}, Vector3{0.02f, 0.1f, 0.02f} * scale, C(200, 180, 140));
  bomb.BombFireRope = &rope->transform();
  ParticleSystem& spark = Effect(t, "Spark", EffectLooks::kSparks, 0.08f * scale, true);
  spark.transform().SetLocalPosition({0, 2 * r + 0.1f * scale, 0});
  spark.gameObject().SetActive(false);
  bomb.FireParticle = &spark;
  // Leads from the spark's start down the fuse: 0.38 to 0.33 to 0.28 at scale 1, ending at the top
  // of the ball.
  bomb.firepath = {&Point(t, "FuseMid", {0, 2 * r + 0.05f * scale, 0}), &Point(t, "FuseEnd", {0, 2 * r, 0})};
  ParticleSystem& blast = Effect(t, "BombBlast", EffectLooks::kExplosion, 1.5f * scale, false);
  blast.transform().SetLocalPosition({0, r, 0});
  blast.gameObject().SetActive(false);
  bomb.FireBlastParticle = &blast;
  GameObject* reach = GameObject::Create("BombReach", &t);
  reach->transform().SetLocalPosition({0, r, 0});
  // With the collider's radius of 0.5, the object's scale equals the diameter of the reach, so
  // zero means no reach until it is scaled up.
  reach->transform().SetLocalScale(Vector3::zero());
  reach->tag = "ExplosionCollider";
  SphereCollider& area = reach->AddComponent<SphereCollider>();
  area.SetRadius(0.5f);
  area.SetIsTrigger(true);
  reach->SetActive(false);
  bomb.ExplosionCollider = &area;
  bomb.EC = &ec;
  ec.bomb = &bomb;
  ec.doordamage = kThiefBombDamage;
  // Hides the whole bomb. Spark, blast and reach were also switched off one by one, so activating
  // the root shows just the ball and its fuse.
  root->SetActive(false);
}

}  // namespace wb::EnemyWeapons
