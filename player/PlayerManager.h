#pragma once
// PlayerManager: holds the bow in use and moves the archer's rig between its menu pose and its
// play pose. The bonus-level bow and the menu-pose jump on the first frame arrive with the bow.

#include "platform/Scene.h"
#include "player/PlayerController.h"

namespace wb {

class PlayerManager : public Component {
  WB_COMPONENT(PlayerManager)
 public:
  static inline Ref<PlayerManager> instance;

  Ref<PlayerController> currentplayer;
  Ref<GameObject> CurrentPlayerObject;            // the archer's root
  Ref<Transform> PlayerParent;                    // carries the archer and camera rig
  Ref<Transform> PlayerParentInitialPosition;     // menu pose
  Ref<Transform> PlayerParentFinalPosition;       // play pose

  void Awake() override { instance = this; }
  // Play starts: the rig moves to its play pose in 0.5 s.
  void StartArrowAnimation();
};

}  // namespace wb
