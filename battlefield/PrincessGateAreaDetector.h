#pragma once
// PrincessGateAreaDetector: the gate area of a princess-tower level. It takes the enemies and the
// projectiles exactly as the gate does (GateAreaDetector), but the gate is hidden and the damage
// shows on a tower of segments with the princess on top: as the life falls the bottom segment
// goes and the rest drops by one, with a bounce, at most one segment per hit. At 0 life the
// princess lands on the ground; a won level flies the camera to her and she pays her treasure.

#include <vector>

#include "battlefield/GateAreaDetector.h"

namespace wb {

class ParticleSystem;
class PrincessController;

class PrincessGateAreaDetector : public GateAreaDetector {
  WB_COMPONENT(PrincessGateAreaDetector)
 public:
  Ref<PrincessController> princesscontroller;
  Ref<Transform> TowerParent;
  Ref<Transform> TopTower;     // the princess stands on it
  Ref<Transform> MidTower;     // the first middle segment and the template of the others
  Ref<Transform> ButtomTower;  // the current bottom segment
  float TowerIncrementFactor = 1.2f;  // height of one middle segment
  int TowerHeight = 0;                // middle segments (the template's, raised when built)
  int TotalTowerHeight = 0;           // middle segments + 2
  int CurrentTowerHeight = 0;         // segments the current life allows
  Ref<Transform> PrincessPositionOnButtomTower;  // not used
  Ref<Transform> PrincessPositionOnGround;       // where she lands; where the break effect plays
  std::vector<Ref<Transform>> midtowerlist;      // bottom first
  std::vector<Ref<ParticleSystem>> BreakTowerParticles;
  int previousCurrentTowerHeight = 0;

  static constexpr float kGroundY = 0.65f;   // local height of a segment standing on the ground
  static constexpr float kDropTime = 0.25f;  // seconds of the bouncing drop

  void Start() override;
  void OnTriggerEnter(Collider& other) override { MyTriggerEnter(other); }
  void OnTriggerExit(Collider& other) override { MyTriggerExist(other); }

  void SetTower();
  void BreakTower(float totalhealth, float health);
  void TowerVictory();
  void OnOffBlastParticl(Vector3 position, bool value);

  // A segment's look is its first child, so hiding one leaves what stands on it.
  static void HideSegment(Transform* segment);
};

}  // namespace wb
