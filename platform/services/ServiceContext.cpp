/*
 * Gives the other services a common call record, clocks and file output. A recorded call goes to
 * the log and then into a bounded list; Calls returns copies, so readers hold no reference into
 * it. One mutex covers the list and both file helpers, which keeps lines from different threads
 * from mixing. The data directory and wall clock are read without it, so set them before other
 * threads call in.
 */
#include "platform/services/ServiceContext.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceCall.h"

namespace wb {

// A named type, so the header can declare it without knowing ServiceCall in full.
struct ServiceContext::CallLog : std::deque<ServiceCall> {};

ServiceContext::ServiceContext(Runtime& runtime) : runtime_(runtime), calls_(std::make_unique<CallLog>()) {}

ServiceContext& ServiceContext::Get() { return Runtime::Current().Service<ServiceContext>(); }

void ServiceContext::SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
void ServiceContext::SetStartsPrograms(bool on) { startsPrograms_ = on; }
void ServiceContext::SetWallClock(std::function<int64_t()> unixSeconds) { wallClock_ = std::move(unixSeconds); }

int64_t ServiceContext::WallClock() const {
  if (wallClock_) return wallClock_();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double ServiceContext::Now() const { return runtime_.time().unscaledTime; }

// Defaulted here, where CallLog is complete, because unique_ptr needs the full type to destroy it.
ServiceContext::~ServiceContext() = default;

// The nullptr becomes a JSON null, which the other overload leaves out of the log line.
void ServiceContext::Record(std::string_view service, std::string_view call) { Record(service, call, nullptr); }

void ServiceContext::Record(std::string_view service, std::string_view call, Json args) {
  std::string line = std::string(service) + "." + std::string(call);
  if (!args.is_null()) line += " " + JsonUtility::Dump(args);
  Log::Info(line);
  std::lock_guard lock(mutex_);
  calls_->push_back({Now(), std::string(service), std::string(call), std::move(args)});
  // Each call adds one entry, so dropping one is enough to hold the limit.
  if (calls_->size() > kMaxCalls) calls_->pop_front();
}

std::vector<ServiceCall> ServiceContext::Calls(std::string_view service) const {
  std::lock_guard lock(mutex_);
  std::vector<ServiceCall> out;
  for (const ServiceCall& c : *calls_)
    if (service.empty() || c.service == service) out.push_back(c);
  return out;
}

void ServiceContext::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_->clear();
}

bool ServiceContext::AppendLine(const std::string& fileName, const std::string& line) {
  if (dataDir_.empty()) return false;
  std::lock_guard lock(mutex_);
  std::string path = dataDir_ + "/" + fileName;
  // Never through a link planted in the folder, and never left open in a child process.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  // On success fdopen takes over the descriptor; when it fails, the descriptor still has to be
  // closed here.
  if (!f && fd >= 0) ::close(fd);
  if (!f) {
    Log::Error("cannot append to " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  // fclose stands first so that it runs even after a failed write. It also flushes, so a full disk
  // may show up only here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) Log::Error("cannot append to " + path + ": " + std::strerror(errno));
  return ok;
}

bool ServiceContext::WriteFile(const std::string& fileName, const std::string& content) {
  if (dataDir_.empty()) return false;
  std::lock_guard lock(mutex_);
  std::string path = dataDir_ + "/" + fileName, temp = path + ".tmp";
  // A fresh file of our own: a link or file left under the temporary name is removed, not followed.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!f && fd >= 0) ::close(fd);
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    ok = (std::fclose(f) == 0) && ok;
  }
  std::error_code ec;
  // Reached only once the content is written and closed; the rename then replaces the old file in
  // one step, so a reader finds either the old content or the new.
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    Log::Error("cannot write " + path + ": " + (ec ? ec.message() : std::string(std::strerror(errno))));
    // Comes after the message is built, since remove overwrites ec.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace wb
