#pragma once
// DesktopAudio: a runtime's sound on the desktop, a Runtime service made by the interface pass
// on its first frame. It makes every registered clip at once (so no sound stutters on first
// use) and hands an SdlAudioDevice to the AudioService; without an audio device the service
// stays silent and the game carries on.

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;

class DesktopAudio final : public FrameHook {
 public:
  explicit DesktopAudio(Runtime& runtime);
  bool audible() const { return audible_; }  // a device took the sound
  void OnPhase(FramePhase, float) override {}

 private:
  bool audible_ = false;
};

}  // namespace wb
