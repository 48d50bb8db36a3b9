#include "content/ArrowTemplates.h"

#include "content/ArrowEffects.h"
#include "content/EffectLooks.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "core/WorldScale.h"
#include "core/GameKeys.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/AcidArrow.h"
#include "player/AxeArrow.h"
#include "player/FireArrow.h"
#include "player/FlurryArrow.h"
#include "player/GrenadeArrow.h"
#include "player/NukeArrow.h"
#include "player/PoisonArrow.h"
#include "player/RockArrow.h"
#include "player/ThunderArrow.h"

namespace wb {

// The stored arrow kind is checked against GameKeys' count; the two must agree.
static_assert(ArrowTemplates::kKinds == GameKeys::kArrowKinds);

namespace {
// Authored in drawn metres along +z, centred on the root, and built at the world's scale: the
// mesh child at MeshBeforeShootScale times it, the root's collider, trail and effects in it.
constexpr float kShaft = 0.66f;  // drawn metres, nock to head
constexpr float kScale = WorldScale::kPerMetre;
constexpr float kArrowSoundVolume = 0.6f;
using namespace palette;

struct Look {
  const char* name;
  MeshKit mesh;
  Color trail;
  const char* particles = nullptr;  // a look of EffectLooks, null for none
  Color particleTint = Color::white();
  float thickness = 0.02f;  // shaft diameter, metres
};

void Shaft(MeshKit& k, Color c, float d, float length = kShaft) {
  k.Add(PrimitiveType::Cylinder, {0, 0, 0}, {90, 0, 0}, {d, length / 2, d}, c);
}
void Head(MeshKit& k, Color c, float width, float length) {
  k.Add(PrimitiveType::Cone, {0, 0, kShaft / 2 + length / 2}, {90, 0, 0}, {width, length, width}, c);
}
void Fletching(MeshKit& k, Color a, Color b) {
  k.Add(PrimitiveType::Box, {0, 0, -kShaft / 2 + 0.06f}, {}, {0.004f, 0.045f, 0.1f}, a, 4);
  k.Add(PrimitiveType::Box, {0, 0, -kShaft / 2 + 0.06f}, {}, {0.045f, 0.004f, 0.1f}, b, 4);
}

Look LookOf(int index) {
  Look l;
  MeshKit& k = l.mesh;
  switch (index) {
    case 1:  // fire: a burning rag behind a red-hot head
      l.name = "Fire Arrow";
      Shaft(k, kDarkWood, 0.02f);
      k.Add(PrimitiveType::Sphere, {0, 0, kShaft / 2 - 0.03f}, {}, {0.065f, 0.065f, 0.09f}, Color{1, 0.5f, 0.1f, 1});
      Head(k, Color{0.95f, 0.25f, 0.05f, 1}, 0.05f, 0.1f);
      Fletching(k, kRed, Color{1, 0.6f, 0.1f, 1});
      l.trail = Color{1, 0.45f, 0.1f, 1};
      l.particles = EffectLooks::kFire;
      break;
    case 2:  // nuke: a fat dark shaft carrying a glowing green charge
      l.name = "Nuke Arrow";
      l.thickness = 0.03f;
      Shaft(k, Color{0.25f, 0.27f, 0.25f, 1}, 0.03f);
      k.Add(PrimitiveType::Sphere, {0, 0, kShaft / 2 + 0.02f}, {}, {0.11f, 0.11f, 0.13f}, Color{0.55f, 1, 0.2f, 1});
      k.Add(PrimitiveType::Cylinder, {0, 0, kShaft / 2 + 0.02f}, {90, 0, 0}, {0.118f, 0.012f, 0.118f},
            Color{0.1f, 0.1f, 0.1f, 1});
      Head(k, Color{0.85f, 0.9f, 0.2f, 1}, 0.04f, 0.12f);
      Fletching(k, Color{0.95f, 0.85f, 0.1f, 1}, Color{0.1f, 0.1f, 0.1f, 1});
      l.trail = Color{0.6f, 1, 0.25f, 1};
      l.particles = EffectLooks::kSmoke;
      l.particleTint = Color{0.6f, 1, 0.4f, 1};
      break;
    case 3:  // thunder: a pale shaft with a golden zigzag bolt for a head
      l.name = "Thunder Arrow";
      Shaft(k, Color{0.75f, 0.85f, 1, 1}, 0.02f);
      k.Add(PrimitiveType::Box, {0.012f, 0, kShaft / 2 + 0.03f}, {0, 35, 0}, {0.018f, 0.018f, 0.08f},
            Color{1, 0.85f, 0.1f, 1}, 4);
      k.Add(PrimitiveType::Box, {-0.012f, 0, kShaft / 2 + 0.09f}, {0, -35, 0}, {0.018f, 0.018f, 0.08f},
            Color{1, 0.85f, 0.1f, 1}, 4);
      Head(k, Color{1, 0.95f, 0.4f, 1}, 0.035f, 0.06f);
      Fletching(k, Color{0.3f, 0.5f, 1, 1}, kLinen);
      l.trail = Color{0.55f, 0.7f, 1, 1};
      l.particles = EffectLooks::kLightning;
      break;
    case 4:  // flurry: slim and icy
      l.name = "Flurry Arrow";
      l.thickness = 0.014f;
      Shaft(k, Color{0.6f, 0.9f, 1, 1}, 0.014f);
      Head(k, Color{0.9f, 1, 1, 1}, 0.035f, 0.14f);
      Fletching(k, Color{0.7f, 0.85f, 1, 1}, kLinen);
      l.trail = Color{0.5f, 0.95f, 1, 1};
      break;
    case 5:  // axe: a short haft with a broad steel blade that tumbles in flight
      l.name = "Axe Arrow";
      l.thickness = 0.025f;
      Shaft(k, kDarkWood, 0.025f, 0.5f);
      k.Add(PrimitiveType::Box, {0.07f, 0, 0.2f}, {}, {0.14f, 0.016f, 0.1f}, kSteel, 4);
      k.Add(PrimitiveType::Box, {0.15f, 0, 0.2f}, {}, {0.03f, 0.018f, 0.17f}, Color{0.88f, 0.9f, 0.94f, 1}, 4);
      k.Add(PrimitiveType::Box, {-0.03f, 0, 0.2f}, {}, {0.05f, 0.03f, 0.05f}, Color{0.4f, 0.4f, 0.42f, 1}, 4);
      l.trail = Color{0.85f, 0.85f, 0.9f, 1};
      break;
    case 6:  // poison: a dark green shaft with a purple vial for a head
      l.name = "Poison Arrow";
      Shaft(k, Color{0.15f, 0.35f, 0.12f, 1}, 0.02f);
      k.Add(PrimitiveType::Sphere, {0, 0, kShaft / 2 + 0.01f}, {}, {0.07f, 0.07f, 0.1f}, Color{0.55f, 0.15f, 0.7f, 1});
      Head(k, Color{0.35f, 0.9f, 0.25f, 1}, 0.04f, 0.08f);
      Fletching(k, Color{0.4f, 0.85f, 0.2f, 1}, Color{0.5f, 0.1f, 0.6f, 1});
      l.trail = Color{0.45f, 1, 0.3f, 1};
      l.particles = EffectLooks::kPoison;
      break;
    case 7:  // rock: a heavy stone head
      l.name = "Rock Arrow";
      Shaft(k, kPaleWood, 0.022f);
      k.Add(PrimitiveType::Sphere, {0, 0, kShaft / 2 + 0.03f}, {}, {0.09f, 0.08f, 0.1f}, Color{0.5f, 0.48f, 0.45f, 1});
      Fletching(k, kLinen, Color{0.4f, 0.4f, 0.4f, 1});
      l.trail = Color{0.7f, 0.7f, 0.65f, 1};
      break;
    case 8:  // grenade: a black charge with a red band
      l.name = "Grenade Arrow";
      Shaft(k, kDarkWood, 0.022f);
      k.Add(PrimitiveType::Sphere, {0, 0, kShaft / 2}, {}, {0.09f, 0.09f, 0.11f}, Color{0.12f, 0.12f, 0.12f, 1});
      k.Add(PrimitiveType::Cylinder, {0, 0, kShaft / 2}, {90, 0, 0}, {0.095f, 0.01f, 0.095f}, kRed);
      Head(k, kSteel, 0.035f, 0.06f);
      Fletching(k, kRed, Color{0.1f, 0.1f, 0.1f, 1});
      l.trail = Color{1, 0.6f, 0.3f, 1};
      l.particles = EffectLooks::kSmoke;
      break;
    case 9:  // acid: a yellow-green dripping head
      l.name = "Acid Arrow";
      Shaft(k, Color{0.3f, 0.35f, 0.1f, 1}, 0.02f);
      Head(k, Color{0.75f, 1, 0.1f, 1}, 0.05f, 0.1f);
      Fletching(k, Color{0.75f, 1, 0.1f, 1}, kLinen);
      l.trail = Color{0.8f, 1, 0.2f, 1};
      l.particles = EffectLooks::kPoison;
      l.particleTint = Color{0.9f, 1, 0.3f, 1};
      break;
    default:  // normal: wood, steel and white feathers
      l.name = "Arrow";
      Shaft(k, kPaleWood, 0.02f);
      Head(k, kSteel, 0.05f, 0.1f);
      Fletching(k, kLinen, kRed);
      l.trail = Color{1, 1, 1, 1};
      break;
  }
  return l;
}

ArrowInfo& AddArrowClass(GameObject& go, int index) {
  ArrowInfo* a = nullptr;
  switch (index) {
    case 1: a = &go.AddComponent<FireArrow>(); break;
    case 2: a = &go.AddComponent<NukeArrow>(); break;
    case 3: a = &go.AddComponent<ThunderArrow>(); break;
    case 4: a = &go.AddComponent<FlurryArrow>(); break;
    case 5: a = &go.AddComponent<AxeArrow>(); break;
    case 6: a = &go.AddComponent<PoisonArrow>(); break;
    case 7: a = &go.AddComponent<RockArrow>(); break;
    case 8: a = &go.AddComponent<GrenadeArrow>(); break;
    case 9: a = &go.AddComponent<AcidArrow>(); break;
    default: a = &go.AddComponent<ArrowInfo>(); break;
  }
  ArrowInfo::Types& t = a->ArrowType;
  t.NormalArrow = index < 1 || index > 8;  // acid has no flag of its own
  t.FireArrow = index == 1;
  t.NukeArrow = index == 2;
  t.ThunderArrow = index == 3;
  t.FlurryArrow = index == 4;
  t.AxeArrow = index == 5;
  t.PoisonArrow = index == 6;
  t.RockArrow = index == 7;
  t.GrenadeArrow = index == 8;
  return *a;
}

GameObject* Child(const char* name, GameObject& parent) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->layer = parent.layer;
  return go;
}
}  // namespace

void ArrowTemplates::SetUpLayers() {
  LayerMask::SetLayerName(kArrowLayer, "Arrow");
  Physics::IgnoreLayerCollision(kArrowLayer, kArrowLayer);
}

ArrowInfo* ArrowTemplates::BuildKind(int index) {
  SetUpLayers();
  ScopedBuildTarget into(Runtime::Current().templates());
  Look look = LookOf(index);
  GameObject* root = GameObject::Create(look.name);
  root->tag = "Arrow";
  root->layer = kArrowLayer;
  ArrowInfo& arrow = AddArrowClass(*root, index);

  Rigidbody& body = root->AddComponent<Rigidbody>();
  body.SetMass(0.05f);
  body.SetFreezeRotation(true);  // the flight update turns it along its velocity
  body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  CapsuleCollider& collider = root->AddComponent<CapsuleCollider>();
  collider.SetDirection(2);
  collider.SetRadius(0.03f * kScale);
  collider.SetHeight((kShaft + 0.12f) * kScale);
  AudioSource& audio = root->AddComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.spatialBlend = 1;
  audio.minDistance = WorldScale::kArrowSoundFullWithin;
  // Every arrow of a volley plays the shot at the bow: a few together must not drown the hits.
  audio.volume = kArrowSoundVolume;

  GameObject* mesh = Child("Mesh", *root);
  MeshRenderer& renderer = mesh->AddComponent<MeshRenderer>(Mesh::Custom(look.mesh.Build()), Material{});
  renderer.castShadows = false;
  arrow.MeshBeforeShootScale = arrow.MeshBeforeShootScale * kScale;
  arrow.MeshAfterShootScale = arrow.MeshAfterShootScale * kScale;
  mesh->transform().SetLocalScale(arrow.MeshBeforeShootScale);

  GameObject* trailObject = Child("Trail", *root);
  trailObject->transform().SetLocalPosition({0, 0, -kShaft / 2 * kScale});
  TrailRenderer& trail = trailObject->AddComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.startWidth = (0.06f + look.thickness * 2) * kScale;
  trail.endWidth = 0;
  trail.startColor = look.trail;
  trail.endColor = Color{look.trail.r, look.trail.g, look.trail.b, 0};
  trail.minVertexDistance = 0.15f * kScale;
  trail.material.unlit = true;
  trail.SetEnabled(false);
  trailObject->SetActive(false);

  GameObject* centre = Child("CenterOfMass", *root);
  centre->transform().SetLocalPosition({0, 0, kShaft * 0.15f * kScale});  // towards the heavy head

  if (look.particles) {
    GameObject* fx = Child("ParticleTrail", *root);
    fx->transform().SetLocalPosition({0, 0, kShaft / 2 * kScale});
    ParticleSystem& ps = EffectLooks::Add(*fx, look.particles);
    ps.main.loop = true;
    ps.main.startLifetime = FloatRange(0.25f, 0.45f);
    ps.main.startSpeed = FloatRange(0.05f * kScale, 0.3f * kScale);
    ps.main.startSize = FloatRange(0.08f * kScale, 0.16f * kScale);
    ps.main.maxParticles = 40;
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.main.scalingMode = ParticleScalingMode::Local;  // a kind that scales its trail to zero hides it
    ps.emission.rateOverTime = 45;
    ps.emission.bursts.clear();
    ps.material.color = look.particleTint;
    fx->SetActive(false);
    arrow.ParticleTrail.push_back(&ps);
  }

  arrow.mesh_ = &renderer;
  arrow.rig = &body;
  arrow.col = &collider;
  arrow.AS = &audio;
  arrow.Trail = &trail;
  arrow.CenterOfMass = &centre->transform();
  ArrowEffects::Add(arrow, index);
  return &arrow;
}

std::vector<ArrowInfo*> ArrowTemplates::Build() {
  // Made once per Runtime: every scene load shares them (a dead Runtime's read as null).
  static std::vector<Ref<ArrowInfo>> made;
  bool whole = made.size() == size_t(kKinds);
  for (const Ref<ArrowInfo>& t : made) whole = whole && t;
  if (!whole) {
    made.clear();
    for (int i = 0; i < kKinds; ++i) made.push_back(BuildKind(i));
  }
  SetUpLayers();
  std::vector<ArrowInfo*> out;
  for (const Ref<ArrowInfo>& t : made) out.push_back(t.get());
  return out;
}

}  // namespace wb
