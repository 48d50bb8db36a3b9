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

void UiPass::Draw(Runtime& runtime, const FrameTarget& target) {
  try {
    runtime.Service<DesktopAudio>();
    runtime.Service<ServicePanels>().Sync();
    mesh_.Build(runtime);
    renderer_->Draw(mesh_, target.width, target.height);
  } catch (const std::exception& e) {
    Log::Error(std::string("interface drawing: ") + e.what());
  }
}

}  // namespace wb
