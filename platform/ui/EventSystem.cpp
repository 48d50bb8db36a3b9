/*
 * Answers whether the pointer is over the interface; without a UiSystem, it is not.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace wb {

bool EventSystem::IsPointerOverGameObject() {
  UiSystem* ui = Runtime::Current().FindService<UiSystem>();
  return ui && ui->IsPointerOverUi();
}

}  // namespace wb
