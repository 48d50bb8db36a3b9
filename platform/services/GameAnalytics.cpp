/*
 * Both public overloads end in one writer, which records the call and then appends a JSON line to
 * the analytics file. Nothing is queued: the line is written, if a data directory is set, before
 * the call returns.
 */
#include "platform/services/GameAnalytics.h"

#include <string>

#include "platform/Json.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

namespace wb {

GameAnalytics::GameAnalytics(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

GameAnalytics& GameAnalytics::Get() { return Runtime::Current().Service<GameAnalytics>(); }

const char* GameAnalytics::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the enumerators; the result stays a real string, which Write
  // puts straight into JSON.
  return "?";
}

void GameAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view name) {
  Write(status, name, std::nullopt);
}

void GameAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view name, int score) {
  Write(status, name, score);
}

void GameAnalytics::Write(ProgressionStatus status, std::string_view name, std::optional<int> score) {
  Json args{{"status", StatusName(status)}, {"name", std::string(name)}};
  // Without a score the key is left out, so a score of 0 stays distinct from none.
  if (score) args["score"] = *score;
  context_.Record("analytics", "AddProgressionEvent", args);
  Json line = args;
  line["time"] = context_.Now();
  line["service"] = "analytics";
  line["kind"] = "progression";
  context_.AppendLine(kFileName, JsonUtility::Dump(line));
}

}  // namespace wb
