#pragma once
// ServiceContext: what the local services share — where their files go, whether they may start
// programs, the wall clock, and the record of every call made to them (which tests and the state
// dump read). One per Runtime (a Runtime service); the app configures it before the first scene.
// Record and the file helpers may be called from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFwd.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;

struct ServiceCall;  // platform/services/ServiceCall.h, for whoever reads the record

class ServiceContext : public FrameHook {
 public:
  static constexpr size_t kMaxCalls = 10000;  // oldest calls are dropped past this

  explicit ServiceContext(Runtime& runtime);
  ~ServiceContext() override;
  static ServiceContext& Get();  // the current Runtime's

  // ---- set-up (the app, tests) ----
  void SetDataDir(std::string dir);      // "" (the default): no files are written, calls are recorded only
  const std::string& dataDir() const { return dataDir_; }
  void SetStartsPrograms(bool on);       // desktop: pages open in the browser; off (headless): recorded only
  bool startsPrograms() const { return startsPrograms_; }
  void SetWallClock(std::function<int64_t()> unixSeconds);  // tests; default: the system clock
  int64_t WallClock() const;             // seconds since 1970-01-01 UTC
  double Now() const;                    // simulated unscaled seconds of the Runtime

  // ---- the record of calls ----
  void Record(std::string_view service, std::string_view call);  // also an Info log line
  void Record(std::string_view service, std::string_view call, Json args);
  std::vector<ServiceCall> Calls(std::string_view service = "") const;  // all, or one service's, oldest first
  void ClearCalls();

  // ---- files in the data directory (false and logged on failure; false when there is none) ----
  bool AppendLine(const std::string& fileName, const std::string& line);     // flushed at once
  bool WriteFile(const std::string& fileName, const std::string& content);   // all or nothing (temp file + rename)

  void OnPhase(FramePhase, float) override {}

 private:
  Runtime& runtime_;
  std::string dataDir_;
  bool startsPrograms_ = false;
  std::function<int64_t()> wallClock_;
  mutable std::mutex mutex_;
  struct CallLog;
  std::unique_ptr<CallLog> calls_;
};

}  // namespace wb
