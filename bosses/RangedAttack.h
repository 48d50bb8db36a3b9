#pragma once
// RangedAttack: the steps every enemy that fights from a distance shares: drawing its stopping
// distance, the lock test against its waypoint, its small ring of pooled projectiles, and the
// places a shot leaves from and flies to (the arrow pool, the player's launcher, the gate point).
// The controllers in bosses/ call these from their own steps; none of it holds state.

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace wb {

class AnimatorController;
class ArrowInfo;
class AudioSource;
class EnemyController;
class ParticleSystem;

namespace RangedAttack {

// The level is won or lost: no projectile is readied or released any more.
bool LevelDecided();
Transform* GatePoint();  // the current level's MyGateDirection; null without a level
Transform* ArrowPool();  // the arrow pool's object, where idle projectiles wait
Transform* Launcher();   // the player's launcher object, the parent of everything in flight

float DrawRange(float min, float max);  // uniform in [min, max], both ends reachable
// Distance to the waypoint in the enemy's own horizontal plane (the waypoint's height ignored).
float FlatDistance(const Transform& self, const Transform& waypoint);
// True once the enemy should stop and fight: within `range` of its waypoint, or already held in
// place by someone else (the gate holds whatever reaches its area, and a ranged enemy held there
// would otherwise stand silent). `distance` receives the measured distance.
bool ReachedStop(const EnemyController& ec, float range, float& distance);
// Stops the enemy where it stands to fight: `locked` and its dontmove set, its own tweens paused,
// facing `target` (when there is one) and `suffix` added to its name.
void Halt(EnemyController& ec, bool& locked, Transform* target, const std::string& suffix);
// Turns the model (the animator's object) over 0.25 s, its running tweens paused first: to `yaw`
// degrees about its up axis keeping its tilt, or square with the enemy (all angles zero). Nothing
// without a model.
void TurnModelTo(AnimatorController* ac, float yaw);
void SquareModel(AnimatorController* ac);
void LevelUp(Transform& t);
void HitGate(float damage, AudioSource* source);  // the current level's gate loses `damage`
// A strike on the gate by the enemy itself (a door-hit event): its doordamage, its strike puff.
void StrikeGate(EnemyController* ec);  // world angles (0, y, z): upright, keeping its heading

// `count` inactive copies of the template under the arrow pool, named `name`. The template is
// made inactive first so its copies start inactive. Empty without a template.
std::vector<Ref<ArrowInfo>> MakeCopies(ArrowInfo* prefab, int count, const std::string& name);
// The index after `index` in a ring of `count` (0 after the last).
int NextIndex(int index, size_t count);
// The ring's projectile at `index` (moved on first when `advance`), made active; null for an
// empty ring.
ArrowInfo* TakeProjectile(std::vector<Ref<ArrowInfo>>& ring, int& index, bool advance);
// A projectile used again without the full reset: what a stuck or struck one lost (its collider,
// its enemy tag) comes back, so every shot can reach the gate.
void Rearm(ArrowInfo& a);
// Releases a held projectile at the gate point: under the launcher (keeping its world pose),
// dynamic with gravity, named, trail on, facing the gate, pushed by dir · distance · perMetre
// over one physics step, and flagged as in flight. `from` is where the distance is measured.
void Throw(ArrowInfo& a, const std::string& name, Vector3 from, float perMetre);

// A curved flight path: `from`, then `points` points of the quadratic Bezier curve from `from`
// over the midpoint raised by `height` to `to` (the last one exactly at `to`).
void CurvedPath(Vector3 from, Vector3 to, float height, int points, std::vector<Vector3>& out);

// ---- the explosion a weapon carries (stone, bolt, web ball, fireball) ----
// On: the first effect restarts, is left in the world where it is (world angles zero) and every
// effect emits. Off: the first effect goes back under `owner` at its origin and nothing emits.
// Nothing happens without effects.
void SwitchExplosion(std::vector<Ref<ParticleSystem>>& effects, Transform& owner, bool on);
// The first effect back under `parent` (when there is one) at its origin, unturned, scale one.
void ParkExplosion(std::vector<Ref<ParticleSystem>>& effects, Transform* parent);
void SwitchEmission(std::vector<Ref<ParticleSystem>>& effects, bool on);

}  // namespace RangedAttack

}  // namespace wb
