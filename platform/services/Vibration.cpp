/*
 * Passes each request to the service context's record and keeps the latest duration exactly as
 * given, zero and negative values included.
 */
#include "platform/services/Vibration.h"

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {

Vibration::Vibration(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

Vibration& Vibration::Get() { return Runtime::Current().Service<Vibration>(); }

void Vibration::Vibrate(int milliseconds) {
  ++count_;
  last_ = milliseconds;
  context_.Record("vibration", "Vibrate", Json{{"milliseconds", milliseconds}});
}

}  // namespace wb
