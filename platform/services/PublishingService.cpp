/*
 * Plays the publisher's side locally: a start-up sequence driven by the frame loop, a table of
 * remote integers, and level notifications written to the analytics file. Initialize merely notes
 * the time; later Input phases compare the time passed with two delays and fire loaded, then
 * ready, once each. The remote table does not depend on that sequence, and level callbacks run
 * inside the notifying call.
 */
#include "platform/services/PublishingService.h"

#include <exception>

#include "platform/Json.h"
#include "platform/Product.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/UrlOpener.h"

namespace wb {

PublishingService::PublishingService(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

PublishingService& PublishingService::Get() { return Runtime::Current().Service<PublishingService>(); }

void PublishingService::Initialize() {
  context_.Record("publishing", "Initialize");
  // A repeat call is recorded but keeps the first start time, so it cannot restart the delays.
  if (initialized()) return;
  initializedAt_ = context_.Now();
}

void PublishingService::SetStartupDelays(double loadedAfter, double readyAfter) {
  loadedAfter_ = loadedAfter;
  readyAfter_ = readyAfter;
}

void PublishingService::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input || !initialized() || ready_) return;
  double since = context_.Now() - initializedAt_;
  // Tested before ready, so loaded comes first even if its delay is the longer one; a long frame
  // can deliver both in one phase. The tolerance stops a rounding error from costing a frame when
  // the time lands on the delay.
  if (!loaded_ && since >= loadedAfter_ - 1e-9) {
    loaded_ = true;
    onLoaded.Invoke(true, std::string());
  }
  if (loaded_ && readyAfter_ >= 0 && since >= readyAfter_ - 1e-9) {
    // Set before the event goes out, so isReady is already true for its handlers.
    ready_ = true;
    onReady.Invoke();
  }
}

bool PublishingService::LoadRemoteConfig(const std::string& path, std::string* error) {
  Json doc;
  std::string reason;
  if (!JsonUtility::ParseFile(path, doc, &reason)) {
    if (error) *error = reason;
    return false;
  }
  // Filled apart from remote_, so a bad key halfway leaves the current table untouched. On success
  // the whole table is replaced, including values put in by SetRemoteValue.
  std::map<std::string, int, std::less<>> values;
  if (!ReadRemoteValues(doc, path, values, error)) return false;
  remote_ = std::move(values);
  context_.Record("publishing", "LoadRemoteConfig", Json{{"path", path}, {"keys", remote_.size()}});
  return true;
}

bool PublishingService::ReadRemoteValues(const nlohmann::json& doc, const std::string& source,
                                         std::map<std::string, int, std::less<>>& out, std::string* error) {
  if (!doc.is_object()) {
    if (error) *error = source + ": expected an object of key → integer, got " + doc.type_name();
    return false;
  }
  std::map<std::string, int, std::less<>> values;
  for (const auto& [key, value] : doc.items()) {
    // Unsigned values need their own test: read as int64_t, 18446744073709551615 would become -1
    // and pass. A number such as 2.0 is a float and is refused.
    bool fits = value.is_number_integer() &&
                (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(INT32_MAX)
                                            : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX);
    if (!fits) {
      if (error) *error = source + ": " + Log::Excerpt(key, 60) + ": expected an integer, got " + json_detail::Shown(value);
      return false;
    }
    values[key] = value.get<int>();
  }
  out = std::move(values);
  return true;
}

void PublishingService::SetRemoteValue(const std::string& key, int value) { remote_[key] = value; }

int PublishingService::GetRemoteConfigInt(std::string_view key, int defaultValue) const {
  // The map's transparent std::less<> lets find take the string_view without building a
  // std::string.
  auto it = remote_.find(key);
  return it == remote_.end() ? defaultValue : it->second;
}

void PublishingService::OpenPrivacyPolicy() {
  context_.Record("publishing", "OpenPrivacyPolicy");
  if (const std::string& url = Product::Get().privacyUrl; !url.empty()) UrlOpener::Get().Open(url);
}

void PublishingService::NotifyLevel(const char* call, const char* event, int level, std::function<void()>& onDone,
                                    std::string_view name) {
  Json args{{"level", level}, {"name", std::string(name)}};
  context_.Record("publishing", call, args);
  Json line{{"time", context_.Now()}, {"service", "publishing"}, {"event", event}, {"level", level}};
  context_.AppendLine(GameAnalytics::kFileName, JsonUtility::Dump(line));
  // Runs after the record and the file line are written, on the caller's thread. A std::exception
  // from it is logged here and does not reach the code that sent the notification.
  if (onDone) {
    try {
      onDone();
    } catch (const std::exception& e) {
      Log::Error(std::string("publishing ") + event + " callback: " + e.what());
    }
  }
}

void PublishingService::NotifyLevelStarted(int level, std::string_view name) {
  // The callback parameter is a non-const reference, which cannot bind to a temporary, so the
  // empty one needs a name.
  std::function<void()> none;
  NotifyLevel("NotifyLevelStarted", "levelStarted", level, none, name);
}
void PublishingService::NotifyLevelCompleted(int level, std::function<void()> onDone, std::string_view name) {
  NotifyLevel("NotifyLevelCompleted", "levelCompleted", level, onDone, name);
}
void PublishingService::NotifyLevelFailed(int level, std::function<void()> onDone, std::string_view name) {
  NotifyLevel("NotifyLevelFailed", "levelFailed", level, onDone, name);
}

}  // namespace wb
