#pragma once
// Notice: a short message on screen (about two seconds), the desktop's stand-in for a phone's
// toast. The UI renderer and the state dump read current(). Show may be called from any thread;
// the lifetime counts in simulated unscaled time from the first frame after it was posted.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

class Notice : public FrameHook {
 public:
  static constexpr float kSeconds = 2;

  explicit Notice(Runtime& runtime);
  static Notice& Get();  // the current Runtime's

  void Show(std::string_view text, float seconds = kSeconds);  // replaces the one showing
  std::optional<std::string> current() const;                  // the text on screen, if any
  // 0–1: how much of it shows now; it fades in over kFadeIn and out over the last kFadeOut.
  float opacity() const;
  static constexpr float kFadeIn = 0.15f, kFadeOut = 0.35f;
  int shownCount() const;                                      // notices posted so far

  void OnPhase(FramePhase phase, float dt) override;

 private:
  Runtime& runtime_;
  ServiceContext& context_;
  mutable std::mutex mutex_;
  std::string text_;
  float seconds_ = 0;
  double until_ = -1;       // unscaled time it disappears; < 0 with a text: posted, not yet stamped
  bool showing_ = false;
  int shown_ = 0;
};

}  // namespace wb
