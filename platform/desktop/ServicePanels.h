#pragma once
// ServicePanels: the desktop's faces of two services, as widgets on a canvas above the game's:
// the short notice (a dark pill near the bottom, fading in and out as Notice shows it) and the
// rewarded-video panel (full screen, with a countdown, a progress bar and a close button).
// Being widgets, they take presses like any button: the panel covers the game so nothing
// beneath is pressed or shot, a tap on it is a click on the advert, and the close button
// closes the video (before the countdown ends: no reward). A Runtime service; the interface
// pass calls Sync before each frame is drawn. The canvas survives scene loads.

#include "platform/scene/FrameHook.h"
#include "platform/scene/Ref.h"

namespace wb {

class CanvasGroup;
class GameObject;
class Image;
class Runtime;
class Text;

class ServicePanels final : public FrameHook {
 public:
  static constexpr int kSortingOrder = 30000;  // over every canvas of the game

  explicit ServicePanels(Runtime& runtime);
  void Sync();  // builds the widgets if needed and shows the services' state
  void OnPhase(FramePhase, float) override {}

  GameObject* notice() const { return notice_.get(); }
  GameObject* videoPanel() const { return video_.get(); }

 private:
  void Build();

  Runtime& runtime_;
  Ref<GameObject> root_, notice_, video_, closeButton_;
  Ref<Text> noticeText_, countdown_, hint_;
  Ref<Image> progress_;
  Ref<CanvasGroup> noticeFade_;  // the notice fades in and out
};

}  // namespace wb
