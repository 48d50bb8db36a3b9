#pragma once
// PlayerController: the bow and its numbers. It holds the arrows per volley and the launch speed
// (from the stored upgrades and the selected bow), the shoot lock the launcher and the animation
// events share, the release points on the string, and the decorative arrow in the archer's hand
// with one fake arrow model per arrow kind, so the hand always shows the kind the next volley
// fires. Its numbers are refreshed on its first frame and after every upgrade or bow choice.

#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "player/LaunchArrow.h"

namespace wb {

class AnimatorController;
class BlendShapeController;

class PlayerController : public Component {
  WB_COMPONENT(PlayerController)
 public:
  Ref<BlendShapeController> BSC;             // the bow mesh's bend
  Ref<Transform> ArrowReleasePosition;       // the string point where the nocked arrow sits
  Ref<Transform> PreArrowReleasePosition;    // string pose at the start of a reload
  Ref<Transform> PostArrowReleasePosition;   // string pose at its end (drawn back)
  Ref<LaunchArrow> launchArrow;
  Ref<AnimatorController> AC;                // "Phase" 1 shoots, 0 idles
  bool ShootLock = false;                    // while true, touches do not shoot
  int ArrowRange = 10;                       // arrows per volley
  int ArrowForce = 10;                       // launch speed, world units per second
  Ref<Transform> IntermidateArrow;           // the arrow in the archer's hand; the fake arrows hang under it
  Ref<Transform> ParentIntermidateArrow;     // its resting parent, the hand
  RoutineHandle ResetIntermidateArrowCor;
  std::vector<Ref<Transform>> FakeArrows;    // one model per arrow template, by kind index
  Vector3 FakeArrowPosition{0, 0, 0};        // local position of a fake arrow under IntermidateArrow
  Vector3 FakeArrowScale{1, 1, 1};

  void Start() override { Reset(); }

  void Reset();                 // AddFakeArrows, UpgradeMyFakeArrow, RefreshArrowCount, RefreshArrowForce
  void RefreshArrowCount();     // stored count of the current kind, plus the bow's range bonus
  void RefreshArrowForce();     // stored "ForceUpgrade"
  void UpgradeMyFakeArrow();    // shows only the current kind's fake arrow
  void AddFakeArrows();
  void ResetIntermidateArrow(float time);  // an animation event: the hand arrow back to the hand

 private:
  Routine DelayResetIntermidateArrow(float time);
};

}  // namespace wb
