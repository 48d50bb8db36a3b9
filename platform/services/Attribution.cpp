/*
 * Leaves two traces of each tracked event: an entry in the shared call record and a JSON line in
 * the analytics file.
 */
#include "platform/services/Attribution.h"

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/ServiceContext.h"

namespace wb {

Attribution::Attribution(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

Attribution& Attribution::Get() { return Runtime::Current().Service<Attribution>(); }

void Attribution::TrackEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  Json args{{"event", std::string(name)}, {"values", Json(values)}};
  context_.Record("attribution", "TrackEvent", args);
  // The copy gains the time and service after args was recorded, so the call record holds just the
  // event and its values.
  Json line = args;
  line["time"] = context_.Now();
  line["service"] = "attribution";
  context_.AppendLine(GameAnalytics::kFileName, JsonUtility::Dump(line));
}

}  // namespace wb
