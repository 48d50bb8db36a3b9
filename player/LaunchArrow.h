#pragma once
// LaunchArrow: the launcher on the bow. While the finger is down it shows the predicted path of a
// straight shot and a marker where it ends; lifting the finger starts the shoot animation, whose
// release frame calls Launch: the volley takes the next arrows of the current kind's pool and
// fires them from the first launch point, the first straight along the aim, the others spread
// within 10 degrees, each at the bow's ArrowForce. The return to idle calls SetArrowwithPosition,
// the reload: the next pool arrow slides onto the string and the shoot lock is lifted.
// No arrow is made or destroyed here; the pose object and the marker are made once and reused.

#include <vector>

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {

class ArrowInfo;
class PlayerController;
class Trajectory;

class LaunchArrow : public Component {
  WB_COMPONENT(LaunchArrow)
 public:
  std::vector<Ref<Transform>> launchPoints;  // only the first is used: its position and forward axis
  std::vector<Ref<ArrowInfo>> ArrowList;     // the current kind's pool, in pool order
  int arrowListIndexCount = 0;               // next arrow to use; wraps to 0
  bool launch = false;                       // a shot was asked for this frame
  Ref<LineRenderer> LR;                      // the path line; found 1 s after start
  Ref<Trajectory> tp;                        // the path prediction on this object
  int LayerMask_ = ~0;                       // surfaces that end the predicted path
  Ref<PlayerController> PC;
  Ref<GameObject> ImpactPointIndicatorPrefab;
  Ref<GameObject> ImpactPoint;               // the marker made from the template
  Ref<Transform> temp;                       // the launch pose object, reused for every arrow
  RoutineHandle SetArrowwithPositionCor, LaunchCor;

  void Awake() override;
  void Start() override;
  void Update() override;      // touches, in play only
  void LateUpdate() override;  // the path preview, after every update, in every state

  void Launch();                // the release frame: the volley
  void SetArrowwithPosition();  // the reload; restarts a running one
  void UpdateMyArrows();        // ArrowList = the current kind's pool
  void OnOffImpactPoint(bool value);

  // The pose of a volley's arrow k (k = 0: straight along the launch point's forward axis) into
  // `temp`, in the container's space. Public for the aim of the autoplay bot and for tests.
  void LaunchPose(int k);

 private:
  Routine LaunchRoutine();
  Routine ReloadRoutine(float S);
  Routine FindLine();
  Transform* Container() const;
};

}  // namespace wb
