/*
 * Shared steps for ranged enemies, in the order a shot needs them: test the stop, halt, take a
 * projectile from the ring, then throw it with physics or lay out a curve for the caller to
 * follow. The caller owns the ring, its index, the lock flag and the path, and passes them by
 * reference. Scene objects are looked up afresh on each call, and a missing one gives null or no
 * action.
 */
#include "bosses/RangedAttack.h"

#include <optional>

#include "battlefield/GateAreaDetector.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"
#include "player/ArrowShootController.h"
#include "player/ArrowSkinManager.h"

namespace wb::RangedAttack {

// Without a game manager the level counts as undecided, so attacks go on.
bool LevelDecided() {
  GameManager* gm = GameManager::instance;
  return gm && (gm->IsLevelCompleteState() || gm->IsGameOverState());
}

Transform* GatePoint() {
  LevelManager* lm = LevelManager::instance;
  LevelInfo* level = lm ? lm->CurrentLevel.get() : nullptr;
  return level ? level->MyGateDirection.get() : nullptr;
}

Transform* ArrowPool() {
  ArrowSkinManager* pool = ArrowSkinManager::instance;
  return pool ? &pool->transform() : nullptr;
}

Transform* Launcher() {
  ArrowShootController* launcher = ArrowShootController::instance;
  return launcher ? &launcher->transform() : nullptr;
}

float DrawRange(float min, float max) { return Random::Range(min, max); }

// An enemy at (0, 0, 0) and a waypoint at (3, 7, 4) are 5 m apart here, since the height of 7 is
// dropped.
float FlatDistance(const Transform& self, const Transform& waypoint) {
  Vector3 at = self.position(), to = waypoint.position();
  to.y = at.y;
  return Vector3::Distance(at, to);
}

// Without a waypoint `distance` keeps its old value and only the hold decides.
bool ReachedStop(const EnemyController& ec, float range, float& distance) {
  const Transform* waypoint = ec.Direction;
  if (!waypoint) return ec.dontmove;
  distance = FlatDistance(ec.transform(), *waypoint);
  return ec.dontmove || distance <= range;
}

// Call it once per stop, guarded by `locked`, since each call adds the suffix again. The tweens
// are paused before the turn so that a running one cannot undo it.
void Halt(EnemyController& ec, bool& locked, Transform* target, const std::string& suffix) {
  locked = true;
  ec.dontmove = true;
  Transform& self = ec.transform();
  Tweens::Pause(&self);
  if (target) self.LookAt(target->position());
  ec.gameObject().name += suffix;
}

namespace {
// An empty yaw differs from a yaw of 0: empty clears all three angles, while 0 keeps the model's x
// and z.
void TurnModel(AnimatorController* ac, std::optional<float> yaw) {
  if (!ac) return;
  Transform& model = ac->transform();
  Tweens::Pause(&model);
  const Vector3 e = model.localEulerAngles();
  Tweens::LocalRotate(&model, yaw ? Vector3{e.x, *yaw, e.z} : Vector3::zero(), 0.25f).SetEase(Ease::Linear);
}
}  // namespace

void TurnModelTo(AnimatorController* ac, float yaw) { TurnModel(ac, yaw); }
void SquareModel(AnimatorController* ac) { TurnModel(ac, std::nullopt); }

void LevelUp(Transform& t) {
  Vector3 e = t.eulerAngles();
  t.SetEulerAngles({0, e.y, e.z});
}

void HitGate(float damage, AudioSource* source) {
  LevelManager* lm = LevelManager::instance;
  LevelInfo* level = lm ? lm->CurrentLevel.get() : nullptr;
  if (level && level->gateAreaDetector) level->gateAreaDetector->HitOnDoor(damage, source);
}

void StrikeGate(EnemyController* ec) {
  if (!ec) return;
  HitGate(ec->doordamage, ec->AS);
  ec->EnableDamageParticle();
}

// Stops at the first copy that cannot be made, so the result may be shorter than `count`; index by
// its size.
std::vector<Ref<ArrowInfo>> MakeCopies(ArrowInfo* prefab, int count, const std::string& name) {
  std::vector<Ref<ArrowInfo>> out;
  if (!prefab) return out;
  prefab->gameObject().SetActive(false);
  Transform* pool = ArrowPool();
  for (int i = 0; i < count; ++i) {
    ArrowInfo* copy = Instantiate(*prefab, Vector3::zero(), Quaternion::identity(), pool);
    if (!copy) break;
    copy->gameObject().name = name;
    out.push_back(copy);
  }
  return out;
}

int NextIndex(int index, size_t count) { return index + 1 >= int(count) ? 0 : index + 1; }

// With `advance` the index moves first, so a ring of ten starting at 0 gives entry 1 first and
// entry 0 after entry 9. An entry whose object is gone gives null.
ArrowInfo* TakeProjectile(std::vector<Ref<ArrowInfo>>& ring, int& index, bool advance) {
  if (ring.empty()) return nullptr;
  if (advance) index = NextIndex(index, ring.size());
  ArrowInfo* a = ring[size_t(index)];
  if (a) a->gameObject().SetActive(true);
  return a;
}

void Rearm(ArrowInfo& a) {
  if (Collider* col = a.col) col->SetEnabled(true);
  a.gameObject().tag = a.AIInfo_.AI ? "EnemyArrow" : "Arrow";
}

void Throw(ArrowInfo& a, const std::string& name, Vector3 from, float perMetre) {
  Transform* gate = GatePoint();
  Transform& t = a.transform();
  t.SetParent(Launcher(), true);
  // Must come before the push, because a kinematic body ignores forces.
  if (Rigidbody* body = a.rig) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  a.gameObject().name = name;
  if (TrailRenderer* trail = a.Trail) {
    trail->gameObject().SetActive(true);
    // Cleared so that no streak is drawn from where the projectile was last used.
    trail->Clear();
    trail->SetEnabled(true);
  }
  a.ChangeScaletoAfterShootScale();
  if (gate) {
    t.LookAt(gate->position());
    // The force grows with distance: 20 m at 50 per metre gives 1000. Without a gate point there
    // is no push, and the projectile is released to gravity alone.
    Vector3 to = gate->position() - from;
    if (Rigidbody* body = a.rig) body->AddForce(to.normalized() * (to.magnitude() * perMetre));
  }
  a.Allow = true;
}

void CurvedPath(Vector3 from, Vector3 to, float height, int points, std::vector<Vector3>& out) {
  out.clear();
  Vector3 middle = from + (to - from) * 0.5f + Vector3::up() * height;
  out.push_back(from);
  for (int j = 1; j <= points; ++j) {
    float t = float(j) / float(points), u = 1 - t;
    out.push_back(from * (u * u) + middle * (2 * u * t) + to * (t * t));
  }
}

void SwitchEmission(std::vector<Ref<ParticleSystem>>& effects, bool on) {
  for (const Ref<ParticleSystem>& ps : effects)
    if (ps) ps->emission.enabled = on;
}

void SwitchExplosion(std::vector<Ref<ParticleSystem>>& effects, Transform& owner, bool on) {
  if (effects.empty()) return;
  if (ParticleSystem* first = effects.front()) {
    GameObject& fx = first->gameObject();
    // Switched off first even when turning on, so that activating it again restarts the effect.
    // Detaching it then keeps the explosion in place when its weapon moves or is hidden.
    fx.SetActive(false);
    if (on) {
      fx.SetActive(true);
      fx.transform().SetParent(nullptr, true);
      fx.transform().SetEulerAngles(Vector3::zero());
    } else {
      fx.transform().SetParent(&owner, false);
      fx.transform().SetLocalPosition(Vector3::zero());
      fx.transform().SetLocalEulerAngles(Vector3::zero());
    }
  }
  SwitchEmission(effects, on);
}

void ParkExplosion(std::vector<Ref<ParticleSystem>>& effects, Transform* parent) {
  if (effects.empty() || !parent) return;
  if (ParticleSystem* first = effects.front()) {
    Transform& t = first->transform();
    t.SetParent(parent, false);
    t.SetLocalPosition(Vector3::zero());
    // World angles, so a tilted parent does not tilt the effect.
    t.SetEulerAngles(Vector3::zero());
    t.SetLocalScale(Vector3::one());
  }
}

}  // namespace wb::RangedAttack
