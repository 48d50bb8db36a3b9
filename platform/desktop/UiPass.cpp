/*
 * Builds the runtime's interface into one mesh in Prepare and draws it by slices. Slices with a
 * camera go out as layers whose callbacks draw them during the 3D view; Draw then covers the rest,
 * plus camera slices whose callback did not run. The prepared_ and built_ flags carry the outcome
 * from one to the other.
 */
#include "platform/desktop/UiPass.h"

#include <exception>

#include "platform/Log.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/desktop/ServicePanels.h"
#include "platform/gl/UiRenderer.h"
#include "platform/scene/Runtime.h"

namespace wb {

UiPass::UiPass() : renderer_(std::make_unique<UiRenderer>()) {}
UiPass::~UiPass() = default;

void UiPass::Prepare(Runtime& runtime, const FrameTarget& target, std::vector<WorldLayer>& layers) {
  // Set before anything can fail, so Draw does not try a failed build again.
  prepared_ = true;
  built_ = false;
  try {
    runtime.Service<DesktopAudio>();
    runtime.Service<ServicePanels>().Sync();
    mesh_.Build(runtime);
    renderer_->Upload(mesh_);
    built_ = true;
  } catch (const std::exception& e) {
    Log::Error(std::string("interface drawing: ") + e.what());
    return;
  }
  drawnInView_.assign(mesh_.slices().size(), false);
  for (size_t i = 0; i < mesh_.slices().size(); ++i) {
    const UiSlice& slice = mesh_.slices()[i];
    if (!slice.camera) continue;
    // The callback runs after Prepare returns, so it keeps the index and looks the slice up again;
    // mesh_ must not be rebuilt in between.
    layers.push_back({slice.camera, slice.planeDistance, [this, i, target](float clipDepth) {
                        const UiSlice& s = mesh_.slices()[i];
                        renderer_->DrawRange(s.first, s.count, target.width, target.height, &clipDepth);
                        drawnInView_[i] = true;
                      }});
  }
}

void UiPass::Draw(Runtime& runtime, const FrameTarget& target) {
  if (!prepared_) {  // drawn without a 3D view first
    // These layers are never run, so Draw draws the camera slices itself.
    std::vector<WorldLayer> unused;
    Prepare(runtime, target, unused);
  }
  prepared_ = false;
  if (!built_) return;
  try {
    for (size_t i = 0; i < mesh_.slices().size(); ++i) {
      const UiSlice& slice = mesh_.slices()[i];
      if (slice.camera && drawnInView_[i]) continue;
      renderer_->DrawRange(slice.first, slice.count, target.width, target.height);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("interface drawing: ") + e.what());
  }
}

}  // namespace wb
