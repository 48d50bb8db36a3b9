#pragma once
// Attribution: named events with text key/value pairs, written as one JSON line per event to
// analytics.jsonl in the data directory, e.g.
//   {"event":"af_event_start","service":"attribution","time":12.5,"values":{"af_level":"7"}}

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

class Attribution : public FrameHook {
 public:
  explicit Attribution(Runtime& runtime);
  static Attribution& Get();  // the current Runtime's

  void TrackEvent(std::string_view name, const std::map<std::string, std::string>& values = {});

  void OnPhase(FramePhase, float) override {}

 private:
  ServiceContext& context_;
};

}  // namespace wb
