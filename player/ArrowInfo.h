#pragma once
// ArrowInfo: every projectile of the game, the player's arrows and the enemies' weapons alike.
// A pooled object with a rigid body, a collider, a trail, an optional particle trail, a mesh and
// an audio source. It is passive in collisions: what it strikes decides what happens. The
// launcher (LaunchArrow) takes it from a pool, resets it and throws it; while it flies the batch
// scheduler's arrow set ticks it (BatchUpdate) so it faces its velocity. Its self-deactivation
// timer runs on GameManager so it keeps counting while the arrow is reparented or inactive.
// Kinds with their own behaviour derive from it and override ResetArrow / BatchUpdate.

#include <vector>

#include "core/IBatchUpdate.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "player/ArrowBase.h"

namespace wb {

class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;

class ArrowInfo : public ArrowBase, public IBatchUpdate {
  WB_COMPONENT(ArrowInfo)
 public:
  // Kind flags, tested one by one: a template with two flags gets both kinds' effects.
  struct Types {
    bool NormalArrow = true;
    bool FireArrow = false;
    bool PoisonArrow = false;
    bool SpiderShootWeapon = false;
    bool Spear = false;
    bool ThunderArrow = false;
    bool FlurryArrow = false;
    bool NukeArrow = false;
    bool AxeArrow = false;
    bool RockArrow = false;
    bool GrenadeArrow = false;
    bool EnemyBallistaWeapon = false;
    bool EnemyCatapultWeapon = false;
    bool EnemyTheDragonWeapon = false;
    bool operator==(const Types&) const = default;
  };
  // Ownership: an enemy's projectile is tagged "EnemyArrow" and never turned by the flight update.
  struct AIInfo {
    bool AI = false;
    float AIArrowDemage = 0.1f;  // gate-life points it takes on reaching the gate
  };

  Types ArrowType;
  Ref<MeshRenderer> mesh_;                        // the visible arrow; its object's scale switches
  Vector3 MeshBeforeShootScale{1.2f, 1.2f, 1.2f};  // pooled or nocked
  Vector3 MeshAfterShootScale{2, 2, 1.2f};         // in flight
  bool Allow = false;                             // in flight: the flight update turns it along its velocity
  Ref<Rigidbody> rig;
  Ref<Transform> CenterOfMass;                    // marker of the centre of mass
  Ref<TrailRenderer> Trail;                       // on a child object of its own
  RoutineHandle TrailCor;
  Ref<Collider> col;
  Ref<AudioSource> AS;
  std::vector<Ref<ParticleSystem>> ParticleTrail;  // may be empty
  AIInfo AIInfo_;
  RoutineHandle DisableMeCor;                     // run by GameManager
  RoutineHandle ArrowMeshCor;

  // ---- the two virtual operations ----
  void ResetArrow() override { ResetMySelf(); }
  void BatchUpdate() override { MyUpdate(); }

  // ---- self-deactivation (the timer lives on GameManager) ----
  void DisableMe(float time);  // (re)starts it: `time` seconds from now the object is deactivated
  void StopDisableMeCor();

  // ---- trail, mesh and particle switches ----
  void TrailOnOff(bool value, float time);       // the trail renderer's enabled state after `time` s
  void StopTrailCor();
  void ArrowMeshOnOff(bool value, float time);   // the mesh renderer's enabled state after `time` s
  void StopMeshOnOffCor();
  void OnOffParticleTrail(bool value);
  void ChangeScaletoBeforeShootScale();
  void ChangeScaletoAfterShootScale();

  // ---- the base versions ----
  void ResetMySelf();
  void MyUpdate();

  ~ArrowInfo() override = default;

 private:
  Routine DelayTrailOnOff(bool value, float time);
  Routine DelayArrowMeshOnOff(bool value, float time);
};

}  // namespace wb
