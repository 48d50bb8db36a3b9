#pragma once
// GameAnalytics: progression events (a status, a name, an optional score), written as one JSON
// line per event to analytics.jsonl in the data directory, e.g.
//   {"kind":"progression","name":"levelStart_7","service":"analytics","status":"Start","time":12.5}
// Attribution events and the publisher's level notifications go to the same file.

#include <optional>
#include <string_view>

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalytics : public FrameHook {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit GameAnalytics(Runtime& runtime);
  static GameAnalytics& Get();  // the current Runtime's

  void AddProgressionEvent(ProgressionStatus status, std::string_view name);
  void AddProgressionEvent(ProgressionStatus status, std::string_view name, int score);

  static const char* StatusName(ProgressionStatus status);  // "Start", "Complete", "Fail"

  void OnPhase(FramePhase, float) override {}

 private:
  void Write(ProgressionStatus status, std::string_view name, std::optional<int> score);

  ServiceContext& context_;
};

}  // namespace wb
