#pragma once
// ThunderArrowDamageHandler: times a thunder hop and deals its damage. Each of the 16 hop steps
// is a tween of the arrow to the next point; after the last one the target takes 6, gets its
// speeds back, and the arrow searches again or the chain ends. On its first enabling it leaves
// the arrow for the GameKeys object, so it does not travel with the arrow it serves. It also
// draws the lightning bolt along the hop.

#include "platform/Math.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;
class LineRenderer;
class ThunderArrow;
class ThunderArrowDetector;

class ThunderArrowDamageHandler : public Component {
  WB_COMPONENT(ThunderArrowDamageHandler)
 public:
  static constexpr int kChainDamage = 6;

  Ref<ThunderArrow> thunderArrow;
  Ref<ThunderArrowDetector> thunderArrowDetector;
  Ref<LineRenderer> Bolt;  // the lightning drawn along the hop; may be empty

  void OnEnable() override;
  void MoveArrow(ThunderArrow& arrow, Vector3 point, float stepTime, float delay, int index, int total,
                 Ref<EnemyController> enemy, float enemySpeed, float animatorSpeed);
  void thunderDamage(int index, int total, EnemyController* enemy, float enemySpeed, float animatorSpeed);
  // Shows the bolt along the hop's points for `seconds`.
  void Flash(const std::vector<Vector3>& points, float seconds);

 private:
  RoutineHandle BoltCor;
  Routine HideBolt(float seconds);
};

}  // namespace wb
