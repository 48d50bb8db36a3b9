#pragma once
// PlayerManager: holds the bow in use and moves the archer's rig: on the first frame it jumps to
// its menu pose, when play starts it moves to its play pose in 0.5 s. A bonus level fires single
// arrows at force 11, whatever the upgrades say.

#include "platform/Scene.h"
#include "player/PlayerController.h"

namespace wb {

class PlayerManager : public Component {
  WB_COMPONENT(PlayerManager)
 public:
  static inline Ref<PlayerManager> instance;

  Ref<PlayerController> currentplayer;
  Ref<GameObject> CurrentPlayerObject;         // the archer's root, placed on the level's stand
  Ref<Transform> PlayerParent;                 // carries the archer and the camera
  Ref<Transform> PlayerParentInitialPosition;  // menu pose
  Ref<Transform> PlayerParentFinalPosition;    // play pose
  bool bonusBow = false;                       // the bonus-level bow is in force for this load

  void Awake() override { instance = this; }
  void Start() override { SetArrowAnimation(); }

  void SetArrowAnimation();           // the rig jumps to its menu pose
  void StartArrowAnimation();         // play starts: the rig moves to its play pose in 0.5 s
  void PlayerSettingForBonusLevel();  // one arrow per volley at force 11

 private:
  void MoveRig(Transform* pose, float seconds);
};

}  // namespace wb
