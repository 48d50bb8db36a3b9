#include "content/ArrowEffects.h"

#include <vector>

#include "content/EffectLooks.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/ExplosiveArrow.h"
#include "player/GrenadeArrow.h"
#include "player/GrenadeBomb.h"
#include "player/GrenadeBombTrigger.h"
#include "player/PoisonArrow.h"
#include "player/RockArrow.h"
#include "player/ThunderArrow.h"
#include "player/ThunderArrowDamageHandler.h"
#include "player/ThunderArrowDetector.h"

namespace wb {

namespace {

struct BlastLook {
  float size;          // metres: the fireball's reach
  int count;           // fireball particles
  Color hot, cool;     // the fireball's colours
  Color smoke;
};

BlastLook LookOf(int index) {
  switch (index) {
    case 2: return {3.2f, 160, {1, 1, 0.75f, 1}, {0.55f, 1, 0.2f, 1}, {0.35f, 0.4f, 0.3f, 0.75f}};  // nuke
    case 4: return {0.7f, 30, {0.85f, 1, 1, 1}, {0.4f, 0.8f, 1, 1}, {0.75f, 0.85f, 0.95f, 0.5f}};  // flurry
    case 9: return {0.9f, 35, {0.9f, 1, 0.3f, 1}, {0.5f, 0.8f, 0.05f, 1}, {0.45f, 0.5f, 0.25f, 0.6f}};  // acid
    case 5: return {1.3f, 50, {1, 0.9f, 0.5f, 1}, {0.9f, 0.35f, 0.05f, 1}, {0.45f, 0.4f, 0.35f, 0.6f}};  // axe
    default: return {1.1f, 45, {1, 0.85f, 0.3f, 1}, {1, 0.3f, 0.02f, 1}, {0.3f, 0.28f, 0.26f, 0.65f}};  // fire
  }
}

GameObject* Child(const char* name, GameObject& parent) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->layer = parent.layer;
  return go;
}

// One burst: all its particles leave at once and fade; emission starts off, the blast turns it on.
ParticleSystem& Burst(GameObject& on, const char* look) {
  ParticleSystem& ps = EffectLooks::Add(on, look);
  ps.playOnAwake = true;
  ps.emission.enabled = false;
  return ps;
}

AudioSource& PositionedSound(GameObject& on) {
  AudioSource& audio = on.AddComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.spatialBlend = 1;
  audio.minDistance = 4;
  return audio;
}

// The volume the blast swells: a unit ball, so its scale is the blast's radius in metres. It sits
// on the default layer, which meets the enemies' root volumes that the arrow layer passes through.
void AddExplosionCollider(ExplosiveArrow& arrow) {
  GameObject* volume = Child("ExplosionCollider", arrow.gameObject());
  volume->layer = 0;
  volume->tag = "ExplosionCollider";
  SphereCollider& ball = volume->AddComponent<SphereCollider>();
  ball.SetRadius(1);
  ball.SetIsTrigger(true);
  volume->transform().SetLocalScale(Vector3::zero());
  arrow.ExplosionCollider = &ball;
}

struct BlastFx {
  GameObject* object;
  std::vector<Ref<ParticleSystem>> systems;
  AudioSource* sound;
};

// A flash, flying debris and smoke on one object, with its positioned sound; hidden until a blast.
BlastFx MakeBlastFx(GameObject& parent, const BlastLook& look) {
  GameObject* fx = Child("Explosion", parent);
  ParticleSystem& flash = Burst(*fx, EffectLooks::kExplosion);
  flash.main.startSize = FloatRange(0.5f * look.size, 1.4f * look.size);
  flash.main.startSpeed = FloatRange(1.5f * look.size, 4.5f * look.size);
  flash.main.startColor = ColorRange(look.hot, look.cool);
  flash.shape.radius = 0.25f * look.size;
  flash.emission.bursts = {{0, look.count}};
  flash.main.maxParticles = look.count;

  ParticleSystem& debris = Burst(*fx, EffectLooks::kSparks);
  debris.main.duration = 0.5f;
  debris.main.startLifetime = FloatRange(0.5f, 1.1f);
  debris.main.startSpeed = FloatRange(2.5f * look.size, 6 * look.size);
  debris.main.startSize = FloatRange(0.05f, 0.05f + 0.07f * look.size);
  debris.main.gravityModifier = 0.8f;
  debris.shape.angle = 70;
  debris.emission.bursts = {{0, look.count / 2 + 10}};
  debris.main.maxParticles = look.count / 2 + 10;

  ParticleSystem& smoke = Burst(*fx, EffectLooks::kSmoke);
  smoke.main.loop = false;
  smoke.main.duration = 0.6f;
  smoke.main.simulationSpace = ParticleSimulationSpace::World;
  smoke.main.startLifetime = FloatRange(1.2f, 2.4f);
  smoke.main.startSpeed = FloatRange(0.3f * look.size, 1.2f * look.size);
  smoke.main.startSize = FloatRange(0.6f * look.size, 1.3f * look.size);
  smoke.main.startColor = look.smoke;
  smoke.shape.shapeType = ParticleShape::Hemisphere;
  smoke.shape.radius = 0.4f * look.size;
  smoke.emission.rateOverTime = 0;
  smoke.emission.bursts = {{0, 12 + look.count / 8}, {0.15f, 6 + look.count / 12}};
  smoke.main.maxParticles = 18 + look.count / 8 + look.count / 12;

  fx->SetActive(false);
  return {fx, {&flash, &debris, &smoke}, &PositionedSound(*fx)};
}

void AddBlast(ExplosiveArrow& arrow, int index) {
  AddExplosionCollider(arrow);
  GameObject* holder = Child("ExplosionParticleParent", arrow.gameObject());
  BlastFx fx = MakeBlastFx(*holder, LookOf(index));
  arrow.ExplosionParticleParent = &holder->transform();
  arrow.ExplosionParticle = fx.systems;
  arrow.ExplosionSound = fx.sound;
}

// Three stones that fall where the arrow lands.
void AddRocks(RockArrow& arrow) {
  const Color stone{0.52f, 0.5f, 0.47f, 1};
  for (int i = 0; i < 3; ++i) {
    GameObject* rock = Child("Rock", arrow.gameObject());
    rock->layer = 0;
    rock->transform().SetLocalScale(Vector3::one() * (0.28f + 0.06f * float(i)));
    rock->AddComponent<MeshRenderer>(PrimitiveType::Sphere, stone);
    SphereCollider& ball = rock->AddComponent<SphereCollider>();
    ball.SetRadius(0.5f);
    Rigidbody& body = rock->AddComponent<Rigidbody>();
    body.SetMass(4);
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    rock->SetActive(false);
    arrow.Rocks.push_back(&ball);
  }
}

// The bomblet template (a root of its own, copied twice by each grenade arrow's first reset) and
// the spinning pointer that aims the throws.
void AddGrenade(GrenadeArrow& arrow) {
  GameObject* bomb = GameObject::Create("GrenadeBomb");
  bomb->tag = "GrenadeBomb";
  bomb->layer = arrow.gameObject().layer;  // rolls through other arrows
  bomb->SetActive(false);
  MeshRenderer& shell = bomb->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color{0.12f, 0.12f, 0.12f, 1});
  shell.castShadows = false;
  bomb->transform().SetLocalScale(Vector3::one() * 1.2f);
  SphereCollider& solid = bomb->AddComponent<SphereCollider>();
  solid.SetRadius(0.5f);
  Rigidbody& body = bomb->AddComponent<Rigidbody>();
  body.SetMass(0.4f);
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  GameObject* trailObject = Child("Trail", *bomb);
  TrailRenderer& trail = trailObject->AddComponent<TrailRenderer>();
  trail.time = 0.4f;
  trail.startWidth = 0.08f;
  trail.endWidth = 0;
  trail.startColor = Color{1, 0.6f, 0.25f, 1};
  trail.endColor = Color{1, 0.6f, 0.25f, 0};
  trail.material.unlit = true;
  trail.SetEnabled(false);
  GameObject* zone = Child("DamageZone", *bomb);
  zone->layer = 0;
  SphereCollider& reach = zone->AddComponent<SphereCollider>();
  reach.SetRadius(1);
  reach.SetIsTrigger(true);
  zone->AddComponent<GrenadeBombTrigger>();
  zone->transform().SetLocalScale(Vector3::zero());
  BlastFx fx = MakeBlastFx(*bomb, {1, 40, {1, 0.85f, 0.4f, 1}, {1, 0.35f, 0.05f, 1}, {0.3f, 0.28f, 0.26f, 0.6f}});
  GrenadeBomb& grenade = bomb->AddComponent<GrenadeBomb>();
  grenade.rig = &body;
  grenade.NonTriggerCollider = &solid;
  grenade.collider_ = &reach;
  grenade.ExplosionParticleParent = &bomb->transform();
  grenade.ExplosionParticle = fx.systems;
  grenade.AS = fx.sound;
  grenade.Trail = &trail;
  arrow.GrenadePrefab = &grenade;
  arrow.GrenadeShootDirection = &Child("GrenadeShootDirection", arrow.gameObject())->transform();
}

void AddPoison(PoisonArrow& arrow) {
  AddExplosionCollider(arrow);
  GameObject* holder = Child("PoisonParticleParent", arrow.gameObject());
  // The cloud: held at scale 0.2, so its emitter is small; its particles keep their own size.
  GameObject* cloud = Child("PoisonHit", *holder);
  ParticleSystem& puff = Burst(*cloud, EffectLooks::kPoison);
  puff.main.loop = false;
  puff.main.duration = 0.5f;
  puff.main.simulationSpace = ParticleSimulationSpace::World;
  puff.main.startLifetime = FloatRange(1, 2);
  puff.main.startSpeed = FloatRange(0.6f, 1.8f);
  puff.main.startSize = FloatRange(0.4f, 0.9f);
  puff.main.startColor = ColorRange(Color{0.45f, 1, 0.25f, 0.75f}, Color{0.5f, 0.15f, 0.7f, 0.7f});
  puff.sizeOverLifetime.enabled = true;
  puff.sizeOverLifetime.end = 2;
  puff.emission.rateOverTime = 0;
  puff.emission.bursts = {{0, 40}, {0.2f, 20}};
  puff.main.maxParticles = 60;
  cloud->transform().SetLocalScale(Vector3::one() * 0.2f);
  cloud->SetActive(false);
  arrow.PoisonParticleParent = &holder->transform();
  arrow.PoisonHitParticles = {&puff};

  // What clings to a poisoned enemy: green bubbles rising off its body while the poison works.
  GameObject* cling = Child("PoisonArrowParticle", arrow.gameObject());
  ParticleSystem& bubbles = EffectLooks::Add(*cling, EffectLooks::kPoison);
  bubbles.main.simulationSpace = ParticleSimulationSpace::World;
  bubbles.main.scalingMode = ParticleScalingMode::Local;  // bigger bubbles on a boss, as its scale says
  bubbles.main.startLifetime = FloatRange(0.6f, 1.2f);
  bubbles.main.startSpeed = FloatRange(0.3f, 0.8f);
  bubbles.main.startSize = FloatRange(0.25f, 0.55f);
  bubbles.main.startColor = ColorRange(Color{0.4f, 1, 0.2f, 0.85f}, Color{0.6f, 0.2f, 0.8f, 0.75f});
  bubbles.main.gravityModifier = -0.08f;
  bubbles.main.maxParticles = 90;
  bubbles.shape.radius = 0.35f;
  bubbles.emission.rateOverTime = 60;
  bubbles.emission.enabled = false;
  cling->SetActive(false);
  arrow.PoisonArrowParticle = &bubbles;
}

void AddThunder(ThunderArrow& arrow) {
  // The lightning ball: a glowing core that the arrow scales (small in flight, larger once it has
  // struck) inside a crackle of sparks.
  GameObject* ball = Child("ThunderParticles", arrow.gameObject());
  ball->transform().SetLocalPosition({0, 0, 0.33f});
  ParticleSystem& crackle = EffectLooks::Add(*ball, EffectLooks::kLightning);
  crackle.main.simulationSpace = ParticleSimulationSpace::World;
  // Sized for the ball's scale: sparks of 1-2.4 cm in flight (0.02), so the arrow on the string
  // only glints, and 5-12 cm once it struck (0.1).
  crackle.main.scalingMode = ParticleScalingMode::Local;
  crackle.main.startSize = FloatRange(0.5f, 1.2f);
  crackle.main.startSpeed = FloatRange(5, 15);
  crackle.shape.radius = 2;
  crackle.main.maxParticles = 50;
  GameObject* core = Child("Core", *ball);
  core->transform().SetLocalScale(Vector3::one() * 3);
  MeshRenderer& glow = core->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color{0.75f, 0.85f, 1, 0.9f});
  glow.material.unlit = true;
  glow.material.emission = Color{0.6f, 0.75f, 1, 1};
  glow.castShadows = false;
  ball->SetActive(false);
  arrow.ThunderParticles = {&crackle};

  // The search volume: a unit ball on the default layer, which meets the enemies' root volumes.
  GameObject* search = Child("ThunderArrowDetector", arrow.gameObject());
  search->layer = 0;
  SphereCollider& volume = search->AddComponent<SphereCollider>();
  volume.SetRadius(1);
  volume.SetIsTrigger(true);
  search->transform().SetLocalScale(Vector3::zero());
  ThunderArrowDetector& detector = search->AddComponent<ThunderArrowDetector>();

  GameObject* timing = Child("ThunderArrowDamageHandler", arrow.gameObject());
  ThunderArrowDamageHandler& handler = timing->AddComponent<ThunderArrowDamageHandler>();
  GameObject* boltObject = Child("Bolt", *timing);
  LineRenderer& bolt = boltObject->AddComponent<LineRenderer>();
  bolt.startWidth = 0.09f;
  bolt.endWidth = 0.05f;
  bolt.startColor = Color{0.85f, 0.92f, 1, 1};
  bolt.endColor = Color{0.55f, 0.7f, 1, 0.9f};
  bolt.material.unlit = true;
  boltObject->SetActive(false);

  detector.thunderArrow = &arrow;
  detector.thunderArrowDamageHandler = &handler;
  detector.collider_ = &volume;
  handler.thunderArrow = &arrow;
  handler.thunderArrowDetector = &detector;
  handler.Bolt = &bolt;
  arrow.thunderArrowDetector = &detector;
  arrow.thunderArrowDamageHandler = &handler;
}

}  // namespace

void ArrowEffects::Add(ArrowInfo& arrow, int index) {
  if (auto* thunder = dynamic_cast<ThunderArrow*>(&arrow)) return AddThunder(*thunder);
  if (auto* poison = dynamic_cast<PoisonArrow*>(&arrow)) return AddPoison(*poison);
  if (auto* explosive = dynamic_cast<ExplosiveArrow*>(&arrow)) return AddBlast(*explosive, index);
  if (auto* rock = dynamic_cast<RockArrow*>(&arrow)) return AddRocks(*rock);
  if (auto* grenade = dynamic_cast<GrenadeArrow*>(&arrow)) return AddGrenade(*grenade);
}

}  // namespace wb
