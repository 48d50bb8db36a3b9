#pragma once
// ThunderArrowDetector: the thunder arrow's search volume, a trigger under the arrow at scale 0
// while closed. The first enemy entering it while it is open, other than the one the arrow
// struck and not already a thunder target, is taken: the arrow leaves the struck enemy and hops
// to it along a raised arc of 16 points (listPositions).

#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace wb {

class Collider;
class EnemyController;
class ThunderArrow;
class ThunderArrowDamageHandler;

class ThunderArrowDetector : public Component {
  WB_COMPONENT(ThunderArrowDetector)
 public:
  static constexpr int kHopPoints = 16;
  static constexpr float kArcHeight = 1.35f;  // metres the arc's middle is raised

  Ref<ThunderArrow> thunderArrow;
  Ref<ThunderArrowDamageHandler> thunderArrowDamageHandler;
  bool stop = false;             // a target has been taken
  Ref<EnemyController> EC;       // the enemy last taken
  Ref<Collider> collider_;       // the search volume
  std::vector<Vector3> listPositions;  // the hop's points, start first

  void Awake() override { listPositions.reserve(kHopPoints); }
  void OnTriggerEnter(Collider& other) override;
  void clearEverything() {
    EC = nullptr;
    stop = false;
  }
  // The arc from the arrow's position P to the enemy E; fills listPositions.
  void Path(Vector3 P, Vector3 E);

 private:
  void Move(EnemyController& enemy);
};

}  // namespace wb
