#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace wb::Log {
namespace {
std::mutex g_mutex;
std::FILE* g_file = nullptr;
bool g_verbose = false, g_quiet = false;
std::string g_recent;
int g_errors = 0;

void Write(Level level, std::string_view message) {
  static const char* const kTag[] = {"info", "warning", "error"};
  std::lock_guard lock(g_mutex);
  if (level != Level::Info) {
    if (level == Level::Error) ++g_errors;
    // Keep the recent buffer bounded so a runaway error loop cannot eat memory.
    if (g_recent.size() > (1u << 20)) g_recent.erase(0, g_recent.size() / 2);
    g_recent.append(kTag[int(level)]).append(": ").append(message).push_back('\n');
  }
  if (!g_quiet && (level != Level::Info || g_verbose)) {
    std::fprintf(stderr, "wardlebow %s: %.*s\n", kTag[int(level)], int(message.size()), message.data());
  }
  if (g_file && level != Level::Info) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(g_file, "%s %s: %.*s\n", stamp, kTag[int(level)], int(message.size()), message.data());
    std::fflush(g_file);
  }
}
}  // namespace

void Error(std::string_view message) { Write(Level::Error, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Info(std::string_view message) { Write(Level::Info, message); }

void SetFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}
void SetVerbose(bool on) { std::lock_guard lock(g_mutex); g_verbose = on; }
void SetQuiet(bool on) { std::lock_guard lock(g_mutex); g_quiet = on; }
const std::string& Recent() { return g_recent; }
int ErrorCount() { std::lock_guard lock(g_mutex); return g_errors; }
void ClearRecent() { std::lock_guard lock(g_mutex); g_recent.clear(); g_errors = 0; }

}  // namespace wb::Log
