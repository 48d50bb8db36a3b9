#pragma once
// GateAreaDetector: the trigger volume in front of the gate. It receives the enemies that reach
// the gate and the projectiles thrown at it, holds the gate's life, drives the life bar and the
// breaking pieces (GateInfo), and bursts the gate when the life is used up or a boss arrives,
// which loses the game. One per level, referenced by LevelInfo.gateAreaDetector.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class Collider;
class EnemyController;
class LevelInfo;
class GateInfo;
class PrincessGateAreaDetector;
class ArrowInfo;
class AudioSource;
class Rigidbody;

class GateAreaDetector : public Component {
  WB_COMPONENT(GateAreaDetector)
 public:
  // Life-bar colour bands, as stored in Lock_.
  enum Band { kNoBand = 0, kRed = 1, kOrange = 2, kGreen = 3 };

  bool ReduceGateLife = false;  // under attack; nothing reads it
  float TotalLife = 10;         // full life, from the stored gate health at level start
  float life = 10;              // never below 0 after a check
  float reduceSpeed = 1;        // unused
  bool End = false;             // burst; no second burst
  bool timesups = false;        // life reached 0: arrivals and projectiles are ignored
  std::vector<Ref<EnemyController>> myenemyList;  // non-boss attackers at the gate, in arrival order
  Ref<PrincessGateAreaDetector> princessGateAreaDetector;
  RoutineHandle BreakGateCor;
  int Lock_ = kNoBand;  // band last applied to the life bar

  // ---- hooks ----
  void Start() override { MyStart(); }
  void OnTriggerEnter(Collider& other) override { MyTriggerEnter(other); }
  void OnTriggerExit(Collider& other) override { MyTriggerExist(other); }

  // ---- the gate's story ----
  void MyStart();
  void MyTriggerEnter(Collider& other);
  void MyTriggerExist(Collider& other);
  void OnArrival(GameObject& other);  // what entered the area (a collider's object)
  void ProjectileArrived(ArrowInfo& arrow);  // an enemy's projectile reached the gate
  void SetDoorLife(float value);                   // both life values
  void HitOnDoor(float damage, AudioSource* as1);  // a strike or a projectile; as1 may be null
  void BreakGate(float time);                      // burst after `time` s; a later call replaces a pending one
  bool PrincessTowerLevel() const;
  void Victory();
  void ResetGate(bool fake);  // clears End

  // ---- steps ----
  void UpdateGateLifeBarUI();
  void UpdateUIColor();
  void CheckDoorLife();
  void SendPlayerInsideGate(EnemyController& ec);  // carried to the level's inside point in 3 s
  float RemainingShare() const;  // 100 * life / TotalLife, clamped to [0, 100]
  static int BandFor(float remainingShare);
  void breakindividualgate(Rigidbody* r);  // free, falling, pushed out from (0, 1, 0)
  // The strike felt: the view jolts (harder when the gate bursts) and a phone buzzes under the
  // vibration switch, at most once every kHitVibrationGap seconds so a crowd does not buzz on.
  void FeelHit(bool burst);
  static constexpr float kHitShakeSeconds = 0.25f, kHitShakeDegrees = 0.6f;
  static constexpr float kBurstShakeSeconds = 0.7f, kBurstShakeDegrees = 1.8f;
  static constexpr int kHitVibrationMs = 60, kBurstVibrationMs = 250;
  static constexpr float kHitVibrationGap = 0.3f;

 private:
  float lastVibration_ = -1e9f;  // unscaled time of the last buzz
  Routine DelayBreakGate(float time);
  Routine DontMoveDelay(Ref<EnemyController> EC, bool SetPositions, float time);
  Routine OnOffObject(Ref<GameObject> o, bool value, float time);
  LevelInfo* Level() const;
  GateInfo* Gate() const;
};

}  // namespace wb
