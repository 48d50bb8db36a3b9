#pragma once
// PublishingService: the publisher's start-up handshake, remote configuration, privacy page and
// level progress notifications, served locally. After Initialize it reports "loaded" and then
// "ready" a short while later (simulated unscaled time, so a headless run repeats exactly).
// Remote values come from a JSON file of integer values (--remote-config); a key it lacks reads
// as the caller's default. Events are delivered on the main loop at the start of a frame.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/FrameHook.h"
#include "platform/services/ServiceEvent.h"

namespace wb {

class Runtime;
class ServiceContext;

class PublishingService : public FrameHook {
 public:
  static constexpr double kLoadedAfter = 0.25;  // seconds after Initialize
  static constexpr double kReadyAfter = 0.5;    // seconds after Initialize

  explicit PublishingService(Runtime& runtime);
  static PublishingService& Get();  // the current Runtime's

  // ---- start-up ----
  ServiceEvent<bool, std::string> onLoaded{"publishing loaded"};  // (success, error text)
  ServiceEvent<> onReady{"publishing ready"};
  void Initialize();                            // again after the first: nothing
  bool initialized() const { return initializedAt_ >= 0; }
  bool isReady() const { return ready_; }
  void SetStartupDelays(double loadedAfter, double readyAfter);  // tests; a negative ready delay: never ready

  // ---- remote configuration ----
  // Reads a JSON object whose values are integers. On failure returns false with a message naming
  // the file (and the key) and keeps the values it had.
  bool LoadRemoteConfig(const std::string& path, std::string* error);
  // The values of a parsed remote configuration: an object of key -> 32-bit integer. `source`
  // labels the faults.
  static bool ReadRemoteValues(const nlohmann::json& doc, const std::string& source, std::map<std::string, int, std::less<>>& out,
                               std::string* error);
  void SetRemoteValue(const std::string& key, int value);  // tests
  int GetRemoteConfigInt(std::string_view key, int defaultValue) const;

  // ---- pages and progress ----
  void OpenPrivacyPolicy();                     // through the URL opener
  void NotifyLevelStarted(int level, std::string_view name = "");
  void NotifyLevelCompleted(int level, std::function<void()> onDone = {}, std::string_view name = "");
  void NotifyLevelFailed(int level, std::function<void()> onDone = {}, std::string_view name = "");

  void OnPhase(FramePhase phase, float dt) override;

 private:
  void NotifyLevel(const char* call, const char* event, int level, std::function<void()>& onDone, std::string_view name);

  ServiceContext& context_;
  std::map<std::string, int, std::less<>> remote_;
  double initializedAt_ = -1, loadedAfter_ = kLoadedAfter, readyAfter_ = kReadyAfter;
  bool loaded_ = false, ready_ = false;
};

}  // namespace wb
