/*
 * Turns the objects listed in a level's data into scene objects: primitives for the look, trigger
 * boxes for the hits, and components wired to both. Build sets up the layers, hangs one scaled
 * container under the level root and fills it list by list; the lists do not depend on each other.
 * BuildPrincessTower is a separate entry that works straight under the level root, outside that
 * container, and looks for a GateInfo already there, so the gate has to be built first for its
 * rings to be hidden. Components receive plain pointers to scene objects made here, so those must
 * live as long as the component uses them.
 */
#include "content/BattlefieldObjectsBuilder.h"

#include <cmath>

#include "battlefield/CompanionController.h"
#include "battlefield/GateInfo.h"
#include "battlefield/HitableObjectEarnCoins.h"
#include "battlefield/PrincessGateAreaDetector.h"
#include "battlefield/TrapOfGravity.h"
#include "battlefield/TreasureOpenEffect.h"
#include "battlefield/TreasureInfo.h"
#include "bosses/PrincessController.h"
#include "content/BattlefieldAnimations.h"
#include "content/BattlefieldBuilder.h"
#include "content/ArrowTemplates.h"
#include "content/EffectLooks.h"
#include "content/Palette.h"
#include "core/WorldScale.h"
#include "content/enemies/EnemyBody.h"
#include "core/LevelInfo.h"
#include "enemies/ChangeDirectionofEnemy.h"
#include "enemies/GroundDeath.h"
#include "enemies/IncreaseEnemyCountTrigger.h"
#include "enemies/SpartanShieldSettings.h"
#include "enemies/WaterTrigger.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"

namespace wb {

namespace {
using P = PrimitiveType;
using namespace palette;

GameObject* Part(const char* name, P type, Vector3 position, Vector3 scale, Color color, Transform& parent,
                 Vector3 angles = {}) {
  return BattlefieldBuilder::Part(name, type, position, scale, color, parent, angles);
}
// The pose is set after parenting and as local values, so position and angles count in the
// parent's axes and units; below the scaled container that means drawn metres.
GameObject* Node(const char* name, Transform& parent, Vector3 position = {}, Vector3 angles = {}) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(angles);
  return go;
}
// The box is measured from the object's own origin; with the default centre it reaches half its
// size to either side.
BoxCollider& Trigger(GameObject& go, Vector3 size, Vector3 center = {}) {
  BoxCollider& box = go.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
  box.SetIsTrigger(true);
  return box;
}
// A piece held until something lets it go: kinematic, on the pieces layer.
Rigidbody& HeldPiece(GameObject& go, float mass) {
  // The layer is overwritten here, so a caller that wants another one must set it after this call,
  // as the sling does.
  go.layer = BattlefieldObjectsBuilder::kPiecesLayer;
  Rigidbody& body = go.AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetGravityScale(WorldScale::kBodyGravityScale);  // let go, it falls as a body does
  // Kinematic and without gravity, the piece stays where it is built; whoever lets it go has to
  // change both settings.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  return body;
}
// The level gives the middle of the box, not its base: a volume 3 m high at y = 1.5 reaches from 0
// to 3. Anything drawn on its floor must therefore go down by half the height.
GameObject* Volume(const char* name, const LevelVolume& v, Transform& parent) {
  GameObject* go = Node(name, parent, v.position.v(), v.rotation.v());
  go->layer = BattlefieldObjectsBuilder::kHazardLayer;
  Trigger(*go, v.size.v());
  return go;
}
// An effect built inactive waits for its owner to switch it on. The returned system already has
// its look, so callers change single values afterwards.
ParticleSystem& Effect(const char* name, const char* look, Transform& parent, Vector3 position, bool active) {
  GameObject* go = Node(name, parent, position);
  ParticleSystem& p = EffectLooks::Add(*go, look);
  go->SetActive(active);
  return p;
}

// ---- triggers ----

void DirectionPoints(const LevelData& d, Transform& parent, const BattlefieldObjectsBuilder::PointLookup& point) {
  for (const LevelDirectionPoint& p : d.directionPoints) {
    GameObject* go = Volume("Change Direction", LevelVolume{p.position, p.rotation, p.size}, parent);
    auto& turn = go->AddComponent<ChangeDirectionofEnemy>();
    turn.DoNotRestrictCollision = p.DoNotRestrictCollision;
    turn.ignoreArcher = p.ignoreArcher;
    // Calling an empty std::function throws, so without a lookup the trigger is left with a null
    // Direction.
    turn.Direction = point ? point(p.Direction) : nullptr;
  }
}

void CountingVolumes(const LevelData& d, Transform& parent) {
  for (const LevelVolume& v : d.countingVolumes) {
    GameObject* go = Volume("Counting Volume", v, parent);
    go->AddComponent<IncreaseEnemyCountTrigger>();
    // A road-side sign where the enemies leave the field.
    Transform& t = go->transform();
    // The sign stands 0.4 m outside the volume's side edge: 6 m of width puts it at x = 3.4. Its
    // heights subtract half the volume's height because they are measured from the middle of the
    // box.
    float side = v.size.x / 2 + 0.4f;
    Part("Sign Post", P::Cylinder, {side, 0.9f - v.size.y / 2, 0}, {0.12f, 0.9f, 0.12f}, kWood, t);
    Part("Sign", P::Box, {side, 1.7f - v.size.y / 2, 0}, {1.1f, 0.5f, 0.06f}, kDarkWood, t);
  }
}

void DeathZones(const LevelData& d, Transform& parent) {
  for (const LevelVolume& v : d.deathZones) {
    GameObject* go = Volume("Ground Death", v, parent);
    go->AddComponent<GroundDeath>();
    // A pit: dark inside, a rim of broken planks.
    Transform& t = go->transform();
    // Local height of the volume's underside, for example -1 for a zone 2 m high; the pit is drawn
    // there, while the trigger fills the space above.
    float floor = -v.size.y / 2;
    Part("Pit", P::Box, {0, floor + 0.02f, 0}, {v.size.x, 0.04f, v.size.z}, Color{0.05f, 0.04f, 0.03f, 1}, t);
    // One pass for each pair of opposite edges. The strips along x are 0.4 m longer than the zone,
    // so they also cover the corners, where the side strips stick out by 0.15 m.
    for (float s : {-1.0f, 1.0f}) {
      Part("Rim", P::Box, {0, floor + 0.08f, s * v.size.z / 2}, {v.size.x + 0.4f, 0.16f, 0.3f}, kDarkWood, t);
      Part("Rim", P::Box, {s * v.size.x / 2, floor + 0.08f, 0}, {0.3f, 0.16f, v.size.z}, kDarkWood, t);
    }
    Part("Plank", P::Box, {-v.size.x * 0.2f, floor + 0.1f, 0}, {0.4f, 0.06f, v.size.z * 0.7f}, kWood, t, {0, 12, 8});
  }
}

void Ponds(const LevelData& d, Transform& parent) {
  for (const LevelWater& w : d.water) {
    GameObject* pond = Node("Pond", parent, w.position.v(), {0, w.rotation, 0});
    Transform& t = pond->transform();
    // The water: a trigger volume under the surface, and the surface itself, a thin trigger the
    // splash ray meets from below.
    GameObject* volume = Node("Water", t, {0, -w.depth / 2, 0});
    // The size has two numbers: x is the width and y the length along z. The box hangs half its
    // depth below the pond's origin, so 2 m of depth spans -2 to 0 and its top is level with the
    // pond's position.
    Trigger(*volume, {w.size.x, w.depth, w.size.y});
    volume->AddComponent<WaterTrigger>().YPos = w.position.y;
    GameObject* surface = Node("Water Surface", t, {0, 0.06f, 0});
    // This trigger spans 0.04 to 0.08 m above the pond's origin, clear of the water volume that
    // ends at 0, so the two can be met separately. Both are made with Node rather than Volume,
    // which keeps them off the hazard layer and its narrow collisions.
    Trigger(*surface, {w.size.x, 0.04f, w.size.y});
    Part("Surface", P::Box, {0, -0.01f, 0}, {w.size.x, 0.02f, w.size.y}, kWater, t);
    // The bed is drawn at a fixed 0.25 m whatever the depth; the level's depth shapes only the
    // trigger.
    Part("Bed", P::Box, {0, -0.25f, 0}, {w.size.x * 0.96f, 0.02f, w.size.y * 0.96f}, Color{0.12f, 0.28f, 0.45f, 1}, t);
    for (int i = 0; i < 3; ++i) {
      // Spreads the ripples in a shallow zigzag: on a pond of 10 by 6 m they lie at (-2.8, -0.9),
      // (0, 1.2) and (2.8, -0.9).
      float fx = (i - 1) * 0.28f * w.size.x, fz = (i % 2 ? 0.2f : -0.15f) * w.size.y;
      Part("Ripple", P::Cylinder, {fx, 0.005f, fz}, {1.2f - 0.2f * i, 0.005f, 0.8f - 0.1f * i}, kFoam, t);
    }
    // A sandy bank and reeds at the edges.
    for (float s : {-1.0f, 1.0f}) {
      // The extra 1.2 m is the width of the two side banks, 0.6 m each, so the four strips close
      // at the corners.
      Part("Bank", P::Box, {0, -0.02f, s * (w.size.y / 2 + 0.3f)}, {w.size.x + 1.2f, 0.1f, 0.6f}, Color{0.76f, 0.68f, 0.48f, 1}, t);
      Part("Bank", P::Box, {s * (w.size.x / 2 + 0.3f), -0.02f, 0}, {0.6f, 0.1f, w.size.y}, Color{0.76f, 0.68f, 0.48f, 1}, t);
      for (int r = 0; r < 3; ++r)
        Part("Reed", P::Cylinder, {s * (w.size.x / 2 - 0.2f), 0.4f, (r - 1) * 0.6f}, {0.05f, 0.45f + 0.1f * r, 0.05f},
             Color{0.3f, 0.5f, 0.2f, 1}, t);
    }
  }
}

// ---- traps ----

void Traps(const LevelData& d, Transform& parent) {
  for (const LevelTrap& trap : d.traps) {
    GameObject* base = Node("Gravity Trap", parent, trap.position.v(), {0, trap.rotation, 0});
    Transform& t = base->transform();
    // h is the height of the load's middle above the trap's base, and span is half the distance
    // between the posts, which stand 6.8 m apart.
    float h = trap.height, span = 3.4f;
    // The gantry: two posts and a beam over the road.
    for (float s : {-1.0f, 1.0f}) {
      // A cube part is placed by its middle, so half the length as height stands the post on the
      // ground: with h = 4 it is 5.2 m long, centred at 2.6, and ends at the beam's middle.
      Part("Post", P::Box, {s * span, (h + 1.2f) / 2, 0}, {0.3f, h + 1.2f, 0.3f}, kDarkWood, t);
      Part("Brace", P::Box, {s * (span - 0.5f), h + 0.6f, 0}, {0.15f, 1.2f, 0.15f}, kDarkWood, t, {0, 0, s * 40});
    }
    Part("Beam", P::Box, {0, h + 1.2f, 0}, {2 * span + 0.3f, 0.3f, 0.35f}, kDarkWood, t);
    // The ropes belong to the base, not to the load, so they stay on the beam when the load comes
    // down. They reach from h + 0.5 up to h + 1.2.
    Part("Rope", P::Cylinder, {-0.5f, h + 0.85f, 0}, {0.05f, 0.35f, 0.05f}, kRope, t);
    Part("Rope", P::Cylinder, {0.5f, h + 0.85f, 0}, {0.05f, 0.35f, 0.05f}, kRope, t);
    // Warning flags on the posts.
    for (float s : {-1.0f, 1.0f}) Part("Flag", P::Box, {s * (span + 0.35f), h + 0.9f, 0}, {0.6f, 0.35f, 0.03f}, kWarning, t);

    // The load: the trap itself, whose trigger the arrow must strike.
    GameObject* load = Node("Trap Load", t, {0, h, 0});
    load->tag = "Untagged";
    Transform& lt = load->transform();
    // The trigger sits on the load itself, and its front face is at z = -0.8.
    Trigger(*load, {2.6f, 1.4f, 1.6f});
    auto& gravity = load->AddComponent<TrapOfGravity>();
    // The load's own transform is handed over as the hit object, and the blast point is a child at
    // its middle, so both follow the load.
    gravity.TrapHitObj = &lt;
    gravity.BlastPosition = &Node("Blast Position", lt)->transform();
    gravity.BlastParticles.push_back(&Effect("Blast", EffectLooks::kDust, lt, {0, 0, 0}, true));
    // The sling holding the load, with the mark to shoot at; it falls with the load (a loose
    // piece, but no killer).
    GameObject* sling = Node("Sling", lt, {0, -0.72f, 0});
    Transform& slt = sling->transform();
    Part("Net", P::Box, {0, 0, 0}, {2.4f, 0.06f, 1.3f}, kRope, slt);
    // Raised 0.82 from a sling that hangs at -0.72, the mark is 0.1 m above the load's middle. It
    // lies just inside the trigger's front face, so an arrow aimed at it from the front meets the
    // trigger. The quarter turn about x makes the flat side face along z.
    Part("Bull's-eye", P::Cylinder, {0, 0.82f, -0.75f}, {0.5f, 0.02f, 0.5f}, kWarning, slt, {90, 0, 0});
    Part("Bull's-eye", P::Cylinder, {0, 0.82f, -0.77f}, {0.25f, 0.02f, 0.25f}, Color{1, 1, 1, 1}, slt, {90, 0, 0});
    sling->AddComponent<BoxCollider>().SetSize({2.4f, 0.06f, 1.3f});
    // The sling goes into the same list as the pieces and is its first entry, so it is let go
    // along with them.
    gravity.rigidbodies.push_back(&HeldPiece(*sling, 1));
    // Has to follow HeldPiece, which has just put the sling on the pieces layer.
    sling->layer = BattlefieldObjectsBuilder::kNetLayer;  // it lands on the ground, through all else
    // Every kind other than "rocks" is built as logs; the validator accepts just the two names.
    bool rocks = trap.kind == "rocks";
    for (int i = 0; i < trap.pieces; ++i) {
      // Pieces are stacked in rows of three from the bottom up, odd and even rows shifted against
      // each other in z. Piece 4 is row 1, column 1 and lies at (0, 0.25, 0.2).
      int row = i / 3, col = i % 3;
      Vector3 at{(col - 1) * 0.75f, -0.25f + row * 0.5f, (row % 2 ? 0.2f : -0.2f)};
      GameObject* piece;
      if (rocks) {
        piece = Part("Boulder", P::Sphere, at, Vector3::one() * 0.8f, Color{0.45f, 0.44f, 0.42f, 1}, lt);
        piece->AddComponent<SphereCollider>().SetRadius(0.5f);
      } else {
        piece = Part("Log", P::Cylinder, at, {0.45f, 1.1f, 0.45f}, kWood, lt, {90, 0, 0});
        piece->AddComponent<CapsuleCollider>();
      }
      // Only the pieces get this tag; the load and its sling go without, so touching those does
      // not count as being hit by a killer.
      piece->tag = "TrapKillerObject";
      gravity.rigidbodies.push_back(&HeldPiece(*piece, rocks ? 4.0f : 3.0f));
    }
  }
}

// ---- pick-ups ----

// A chest whose TreasureInfo object sits at its middle, so an arrow stuck at its pivot shows.
TreasureInfo& Chest(const char* name, Transform& parent, Vector3 position, Vector3 angles, float size) {
  // The root is the chest's place on the ground; the returned TreasureInfo sits on the child
  // "Treasure". A caller that wants to move or hide the whole chest must go through that child's
  // parent.
  GameObject* root = Node(name, parent, position, angles);
  Transform& rt = root->transform();
  // Half the box's height, so the box rests on the root's origin: at size 1 it reaches from 0 to
  // 0.84.
  GameObject* chest = Node("Treasure", rt, {0, 0.42f * size, 0});
  Transform& t = chest->transform();
  // The dimensions follow size, while small margins such as 0.02 stay fixed. At size 0.32 the box
  // is about 0.42 by 0.27 by 0.27 m.
  Vector3 box{1.3f * size, 0.84f * size, 0.85f * size};
  Part("Box", P::Box, {0, 0, 0}, box, kWood, t);
  for (float x : {-0.45f, 0.45f}) Part("Band", P::Box, {x * size, 0, 0}, {0.1f * size, box.y + 0.02f, box.z + 0.02f}, kGold, t);
  Part("Gold", P::Box, {0, box.y / 2 - 0.02f, 0}, {box.x * 0.9f, 0.05f, box.z * 0.85f}, Color{1, 0.85f, 0.2f, 1}, t);
  // The lid hinges on the back edge; the clip turns "Lid".
  GameObject* lid = Node("Lid", t, {0, box.y / 2, -box.z / 2});
  Transform& lt = lid->transform();
  // The lid's parts are pushed forward by half the box's depth because their parent's origin is
  // the hinge; centred on it, they would swing about their own middle. Turned a quarter about z,
  // the cylinder lies along x, and its y scale is half the box's width.
  Part("Lid Top", P::Cylinder, {0, 0.02f, box.z / 2}, {box.z, box.x / 2, box.z * 0.55f}, kWood, lt, {0, 0, 90});
  for (float x : {-0.45f, 0.45f})
    Part("Lid Band", P::Cylinder, {x * size, 0.02f, box.z / 2}, {box.z + 0.03f, 0.05f * size, box.z * 0.58f}, kGold, lt,
         {0, 0, 90});
  Part("Lock", P::Box, {0, 0, box.z + 0.02f}, {0.16f * size, 0.2f * size, 0.06f}, kGold, lt);

  TreasureInfo& info = chest->AddComponent<TreasureInfo>();
  // Larger than the box and raised, so the closed lid is covered too: at size 1 the trigger spans
  // -0.47 to 0.77 in height, the box itself -0.42 to 0.42. The added margins do not shrink with
  // size.
  info.TransureCollider = &Trigger(*chest, box + Vector3{0.1f, 0.4f, 0.1f}, {0, 0.15f, 0});
  // The animator sits on the parent of "Lid", so the clip can reach the lid by that name; renaming
  // the node would cut the link.
  info.TreasureAnimator = &chest->AddComponent<Animator>(BattlefieldAnimations::Chest());
  // A glint until it is opened, and the burst when it opens (the lid's opening starts it).
  ParticleSystem& glint = Effect("Glint", EffectLooks::kSparks, t, {0, box.y / 2 + 0.2f, 0}, true);
  // These values replace what the sparks look has set, so they must come after Effect.
  glint.main.loop = true;
  glint.main.startSize = FloatRange(0.05f, 0.12f);
  glint.main.startSpeed = FloatRange(0.2f, 0.6f);
  glint.main.startColor = Color{1, 0.9f, 0.4f, 1};
  glint.emission.rateOverTime = 6;
  ParticleSystem& burst = Effect("Coin Burst", EffectLooks::kCoins, t, {0, box.y / 2, 0}, false);
  burst.main.startSize = FloatRange(0.18f * size, 0.3f * size);
  burst.transform().SetLocalEulerAngles({-90, 0, 0});  // the cone opens upwards
  chest->AddComponent<TreasureOpenEffect>().CoinBurst = &burst;
  return info;
}

void Chests(const LevelData& d, Transform& parent) {
  for (const LevelPose& c : d.chests) Chest("Treasure Chest", parent, c.position.v(), c.rotation.v(), 1);
}

void CoinTargets(const LevelData& d, Transform& parent) {
  for (const LevelCoinTarget& c : d.coinTargets) {
    // The stand stays on the ground whatever height the level gives; that height moves only the
    // board and the length of the legs.
    GameObject* stand = Node("Coin Target", parent, {c.position.x, 0, c.position.z}, {0, c.rotation, 0});
    Transform& st = stand->transform();
    // Low or zero heights are raised to 0.9, which leaves legs of at least 0.6 m. A target at 2 m
    // gets legs 1.7 m long, centred at 0.85.
    float y = std::max(c.position.y, 0.9f);
    for (float s : {-1.0f, 1.0f})
      Part("Leg", P::Box, {s * 0.35f, (y - 0.3f) / 2, 0.15f}, {0.1f, y - 0.3f, 0.1f}, kDarkWood, st, {-8, 0, s * 6});
    Part("Back Leg", P::Box, {0, (y - 0.3f) / 2, -0.35f}, {0.1f, y - 0.3f, 0.1f}, kDarkWood, st, {20, 0, 0});

    // The board faces the shooter along -z of its own axes once turned to face the gate; its face
    // is the local z = 0 plane, the bull's-eye at the centre.
    GameObject* board = Node("Target Board", st, {0, y, 0}, {0, 180, 0});
    Transform& bt = board->transform();
    auto& target = board->AddComponent<HitableObjectEarnCoins>();
    // The trigger reaches from 0.15 m in front of the board's face to 0.25 m behind it, around the
    // rings and the straw.
    target.collider_ = &Trigger(*board, {1.3f, 1.3f, 0.4f}, {0, 0, 0.05f});
    target.PerfectHitSpot = &Node("Perfect Hit Spot", bt)->transform();
    GameObject* backing = Part("Straw", P::Cylinder, {0, 0, 0.12f}, {1.3f, 0.08f, 1.3f}, Color{0.86f, 0.74f, 0.42f, 1}, bt,
                               {90, 0, 0});
    // Only the straw backing is given as the mesh; the rings are reached through the rig list.
    target.Mesh_ = backing->GetComponent<MeshRenderer>();
    const Color rings[] = {{0.95f, 0.95f, 0.92f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.2f, 0.45f, 0.9f, 1}, kWarning, kGold};
    for (int i = 0; i < 5; ++i) {
      // The diameters run 1.2, 0.98, 0.76, 0.54 and 0.32, and each ring is 0.01 m further forward
      // than the one before, so the smaller ones are not buried in the larger.
      float r = 1.2f - 0.22f * i;
      GameObject* ring = Part("Ring", P::Cylinder, {0, 0, -0.01f * i}, {r, 0.04f, r}, rings[i], bt, {90, 0, 0});
      ring->AddComponent<BoxCollider>().SetSize({1, 1, 1});
      // As held pieces the rings are on a layer that arrows pass through, so it is the board's
      // trigger that takes the shot.
      target.rig.push_back(&HeldPiece(*ring, 0.5f));
    }
    auto& as = board->AddComponent<AudioSource>();
    // The source must stay silent until the target is hit; a blend of 1 makes its sound come fully
    // from the board's place.
    as.playOnAwake = false;
    as.spatialBlend = 1;
    target.AS = &as;
    ParticleSystem& burst = Effect("Coin Burst", EffectLooks::kCoins, bt, {0, 0, -0.2f}, false);
    burst.transform().SetLocalEulerAngles({-90, 0, 0});
    target.CoinParticle = &burst;
  }
}

// ---- friends ----

void Companions(const LevelData& d, Transform& parent) {
  for (const LevelPose& pose : d.companions) {
    GameObject* root = Node("Companion", parent, pose.position.v(), pose.rotation.v());
    // The animator is on the model and the controller on the root above it, so clips pose the body
    // below the placed root.
    GameObject* model = Node("Model", root->transform());
    Animator& animator = model->AddComponent<Animator>(BattlefieldAnimations::Companion());
    EnemyBody::HumanLook look;
    look.shirt = {0.25f, 0.55f, 0.3f, 1};
    look.pants = {0.5f, 0.42f, 0.3f, 1};
    EnemyBody::Humanoid h = EnemyBody::BuildHumanoid(model->transform(), 1, look);
    // Both parts of the hat hang on the head, so they follow it when it is animated.
    EnemyBody::Piece(*h.head, "Straw Hat", P::Cylinder, {0, 0.28f, 0}, {0.5f, 0.06f, 0.5f}, Color{0.9f, 0.8f, 0.45f, 1});
    EnemyBody::Piece(*h.head, "Hat Crown", P::Cylinder, {0, 0.36f, 0}, {0.26f, 0.16f, 0.26f}, Color{0.9f, 0.8f, 0.45f, 1});
    root->AddComponent<CompanionController>().animator = &animator;
  }
}

// ---- the princess's tower ----

// A segment: its pivot at its base, its look the first child (hidden when it falls).
Transform& Segment(const char* name, Transform& parent, float localY, float height, float radius, Color stone,
                   Color band) {
  // All parts go under "Look", so hiding that one child hides the segment while its transform
  // stays usable for stacking.
  GameObject* seg = Node(name, parent, {0, localY, 0});
  GameObject* look = Node("Look", seg->transform());
  // A cylinder takes its diameter in x and z but half its height in y: height 1.5 and radius 1.1
  // give a scale of (2.2, 0.75, 2.2), centred at 0.75.
  Part("Stone", P::Cylinder, {0, height / 2, 0}, {2 * radius, height / 2, 2 * radius}, stone, look->transform());
  Part("Band", P::Cylinder, {0, height - 0.06f, 0}, {2 * radius + 0.08f, 0.06f, 2 * radius + 0.08f}, band, look->transform());
  Part("Window", P::Box, {0, height * 0.55f, radius - 0.02f}, {0.22f, 0.4f * height, 0.1f}, Color{0.12f, 0.1f, 0.1f, 1},
       look->transform());
  return seg->transform();
}

PrincessController& Princess(Transform& top, float standY, Transform& levelRoot) {
  GameObject* go = Node("Princess", top, {0, standY, 0});
  PrincessController& princess = go->AddComponent<PrincessController>();
  princess.animator = &go->AddComponent<Animator>(BattlefieldAnimations::Princess());
  Transform& body = Node("Body", go->transform())->transform();
  const Color dress{0.95f, 0.45f, 0.7f, 1}, skin{0.95f, 0.78f, 0.66f, 1}, hair{0.95f, 0.8f, 0.3f, 1};
  Part("Skirt", P::Cone, {0, 0.45f, 0}, {0.9f, 0.9f, 0.9f}, dress, body);
  Part("Bodice", P::Capsule, {0, 1.0f, 0}, {0.34f, 0.22f, 0.26f}, dress, body);
  Transform& head = Node("Head", body, {0, 1.32f, 0})->transform();
  Part("Face", P::Sphere, {0, 0.1f, 0}, Vector3::one() * 0.3f, skin, head);
  Part("Hair", P::Sphere, {0, 0.13f, -0.05f}, {0.34f, 0.34f, 0.32f}, hair, head);
  Part("Crown", P::Cylinder, {0, 0.3f, 0}, {0.2f, 0.05f, 0.2f}, kGold, head);
  for (int i = 0; i < 5; ++i) {
    // Five points at steps of 72 degrees close the circle; point 1 lands at about x = 0.086, z =
    // 0.028.
    float a = i * 72 * Mathf::Deg2Rad;
    Part("Crown Point", P::Cone, {0.09f * std::sin(a), 0.38f, 0.09f * std::cos(a)}, {0.05f, 0.1f, 0.05f}, kGold, head);
  }
  for (float s : {-1.0f, 1.0f}) {
    // The node is the shoulder, and sleeve and hand hang below it, so turning the node swings the
    // whole arm.
    Transform& arm = Node(s < 0 ? "ArmL" : "ArmR", body, {0.2f * s, 1.15f, 0})->transform();
    Part("Sleeve", P::Capsule, {0, -0.22f, 0}, {0.1f, 0.22f, 0.1f}, dress, arm);
    Part("Hand", P::Sphere, {0, -0.46f, 0}, Vector3::one() * 0.09f, skin, arm);
  }
  // Held up in both hands, low enough for the victory camera to see it whole.
  princess.trasurePlacement = &Node("Treasure Placement", go->transform(), {0, 1.78f, -0.12f})->transform();
  // Her reward: a small chest kept in the level, switched off, copied when she is created.
  TreasureInfo& treasure = Chest("Princess Treasure", levelRoot, Vector3::zero(), Vector3::zero(), 0.32f);
  // The TreasureInfo is on the inner object, so its parent, the chest's root, is switched off and
  // takes everything with it.
  treasure.transform().parent()->gameObject().SetActive(false);
  princess.treasureprafab = &treasure;
  return princess;
}
}  // namespace

void BattlefieldObjectsBuilder::BuildPrincessTower(const LevelData& d, PrincessGateAreaDetector& tower, Transform& levelRoot) {
  const LevelPrincessTower& p = d.princessTower;
  const float h = p.TowerIncrementFactor, ground = PrincessGateAreaDetector::kGroundY;
  // A frame with the gate's position and rotation lets the tower's position be given in the gate's
  // axes.
  GameObject* gateFrame = Node("Princess Tower Place", levelRoot, d.gate.position.v(), d.gate.rotation.v());
  // The tower's parent sits a segment's ground height below the ground, so a segment at
  // kGroundY stands on it.
  Transform& parent = Node("Princess Tower", gateFrame->transform(), p.position.v() - Vector3{0, ground, 0})->transform();
  tower.TowerParent = &parent;
  tower.TowerIncrementFactor = h;
  // The height is only passed on; one middle segment is built here whatever its value.
  tower.TowerHeight = p.TowerHeight;
  // Segments stack by their bases at ground, ground + h and ground + 2h. With h = 1.5 they start
  // 0, 1.5 and 3 m above the tower's place.
  tower.ButtomTower = &Segment("Bottom Segment", parent, ground, h, 1.35f, kDarkStone, kDarkStone);
  tower.MidTower = &Segment("Middle Segment", parent, ground + h, h, 1.1f, kStone, kDarkStone);
  // The top stands on the first middle segment; building the tower carries it up.
  GameObject* top = Node("Top Segment", parent, {0, ground + 2 * h, 0});
  Transform& look = Node("Look", top->transform())->transform();
  Part("Floor", P::Cylinder, {0, 0.2f, 0}, {2.9f, 0.2f, 2.9f}, kStone, look);
  for (int i = 0; i < 8; ++i) {
    // Eight merlons at steps of 45 degrees, each turned by its own angle to face outwards; number
    // 2 stands at x = 1.3, z = 0.
    float a = i * 45 * Mathf::Deg2Rad;
    Part("Merlon", P::Box, {1.3f * std::sin(a), 0.55f, 1.3f * std::cos(a)}, {0.3f, 0.35f, 0.3f}, kDarkStone, look, {0, i * 45.0f, 0});
  }
  tower.TopTower = &top->transform();
  // 0.4 is the top face of the floor disc, which is centred at 0.2 and reaches 0.2 up.
  tower.princesscontroller = &Princess(top->transform(), 0.4f, levelRoot);
  // 1.8 m out along z clears the bottom segment's radius of 1.35, so she does not stand inside the
  // stone. The break dust uses the same spot.
  tower.PrincessPositionOnGround = &Node("Princess Position On Ground", parent, {0, ground, 1.8f})->transform();
  tower.PrincessPositionOnButtomTower = &Node("Princess Position On Buttom Tower", parent, {0, ground + h, 0})->transform();
  ParticleSystem& dust = Effect("Tower Break", EffectLooks::kDust, parent, {0, ground, 1.8f}, false);
  dust.main.startSize = FloatRange(0.8f, 1.8f);
  tower.BreakTowerParticles.push_back(&dust);
  // The gate's rings would hang in the empty opening.
  if (GateInfo* gate = levelRoot.GetComponentInChildren<GateInfo>(true))
    for (MeshRenderer* r : gate->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
}

void BattlefieldObjectsBuilder::SetUpLayers() {
  // The layer's name doubles as the mark that the set-up has run; change it here and below
  // together, or each call repeats the work.
  if (LayerMask::LayerToName(kPiecesLayer) == "Pieces") return;
  EnemyBody::SetUpLayers();
  ArrowTemplates::SetUpLayers();
  LayerMask::SetLayerName(kHazardLayer, "Hazard");
  LayerMask::SetLayerName(kPiecesLayer, "Pieces");
  LayerMask::SetLayerName(kNetLayer, "Net");
  // Starts at 1, so layer 0 is the only one the net can still meet; slings ignore each other as
  // well.
  for (int layer = 1; layer < 32; ++layer) Physics::IgnoreLayerCollision(kNetLayer, layer, true);
  // Starts at 0, unlike the loop above, since a hazard must not react to the default layer either.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != EnemyBody::kEnemyRootLayer) Physics::IgnoreLayerCollision(kHazardLayer, layer, true);
  Physics::IgnoreLayerCollision(kPiecesLayer, ArrowTemplates::kArrowLayer, true);
  Physics::IgnoreLayerCollision(kPiecesLayer, EnemyBody::kEnemyRootLayer, true);
}

// Meant to run once for a level root: a second call would add another container and another shield
// setting. The lookup is used only during the call, but the transforms it returns are kept by the
// triggers, so the named points must exist beforehand.
void BattlefieldObjectsBuilder::Build(const LevelData& d, LevelInfo& info, const PointLookup& point) {
  SetUpLayers();
  Transform& root = info.transform();
  Transform& t = Node("Battlefield Objects", root)->transform();
  // The scale sits on the container alone, so the builders below can use the level's numbers
  // unchanged.
  t.SetLocalScale(Vector3::one() * WorldScale::kPerMetre);  // drawn metres, like the field
  DirectionPoints(d, t, point);
  CountingVolumes(d, t);
  DeathZones(d, t);
  Ponds(d, t);
  Traps(d, t);
  Chests(d, t);
  CoinTargets(d, t);
  Companions(d, t);
  // This goes on the level root itself, not on the container, because it applies to the level and
  // has no place of its own.
  root.gameObject().AddComponent<SpartanShieldSettings>().CanTakeDemage = d.SpartanShieldCanTakeDemage;
}

}  // namespace wb
