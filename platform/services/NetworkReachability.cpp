/*
 * Holds one flag that starts as reachable and changes only through SetReachable, which records
 * each call, even one that leaves the flag as it was.
 */
#include "platform/services/NetworkReachability.h"

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {

NetworkReachability::NetworkReachability(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

NetworkReachability& NetworkReachability::Get() { return Runtime::Current().Service<NetworkReachability>(); }

void NetworkReachability::SetReachable(bool on) {
  reachable_ = on;
  context_.Record("network", "SetReachable", Json{{"on", on}});
}

}  // namespace wb
