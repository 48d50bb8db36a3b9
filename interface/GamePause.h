#pragma once
// GamePause: pausing a level in play. Escape (a phone's back button) pauses and resumes; the
// settings dialogue opened in play pauses until it closes. Paused, the game's time scale is 0
// (nothing moves, the bow takes no shots, the view does not turn) and a dimmed "PAUSED" overlay
// says how to go on. Leaving play (won, lost, back to the menu) lifts a pause.

#include "platform/Scene.h"

namespace wb {

class GamePause final : public Component {
  WB_COMPONENT(GamePause)
 public:
  static inline Ref<GamePause> instance;

  bool paused() const { return paused_; }
  void Pause(bool bySettings = false);
  void Resume();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildOverlay();
  bool paused_ = false;
  bool bySettings_ = false;  // the settings dialogue paused it; its closing resumes
  Ref<GameObject> overlay_;
};

}  // namespace wb
