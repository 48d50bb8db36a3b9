#pragma once
// UiPass: the interface drawn over the 3D view each frame: the runtime's canvases (with the
// notice and the rewarded-video panel, which ServicePanels keeps as widgets on top), built into
// a UiMesh and drawn by the UiRenderer. Camera-mode canvases are handed to the 3D view as world
// layers; one whose camera did not draw this frame is drawn under the overlays instead. Its
// first frame for a runtime also gives that runtime its sound (DesktopAudio). A failure is
// logged and the frame goes on without the interface.

#include <memory>
#include <vector>

#include "platform/desktop/OverlayPass.h"
#include "platform/uidraw/UiMesh.h"

namespace wb {

class UiRenderer;

class UiPass final : public OverlayPass {
 public:
  UiPass();
  ~UiPass() override;
  void Prepare(Runtime& runtime, const FrameTarget& target, std::vector<WorldLayer>& layers) override;
  void Draw(Runtime& runtime, const FrameTarget& target) override;
  const UiMesh& mesh() const { return mesh_; }  // the last frame's

 private:
  std::unique_ptr<UiRenderer> renderer_;
  UiMesh mesh_;
  bool prepared_ = false, built_ = false;  // this frame
  std::vector<bool> drawnInView_;  // by slice, this frame
};

}  // namespace wb
