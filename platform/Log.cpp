/*
 * Turns each reported message into one escaped, bounded line and sends it to up to three places:
 * the recent buffer, stderr and the log file. Error, Warning and Info all go through Write, which
 * escapes the text before it takes the mutex and updates the shared state under it. The setters
 * and readers take the same mutex, while the generation counter is atomic, so Generation reads it
 * without locking.
 */
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "platform/Product.h"

namespace wb::Log {
namespace {
// Not recursive: code that holds it must not log, or the thread would lock it twice.
std::mutex g_mutex;
std::FILE* g_file = nullptr;
bool g_verbose = false, g_quiet = false;
std::string g_recent;
int g_errors = 0;
std::atomic<int> g_generation{0};

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t Utf8Length(std::string_view text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; a stray continuation
  // byte such as 0x80 matches no case and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Escapes control characters and broken UTF-8 and stops before `limit` bytes of output;
// `used` is how much of `text` went in.
std::string Escape(std::string_view text, size_t limit, size_t& used) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = Utf8Length(text, i);
    bool plain = n > 1 || (n == 1 && c >= 0x20 && c != 0x7f);
    size_t width = plain ? n : 4;
    // Tested before appending, so neither a character nor an escape is split: with limit 5, "ab"
    // and a newline stop at "ab", since 2 + 4 is over 5, and used is 2.
    if (out.size() + width > limit) break;
    if (plain) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    }
  }
  used = i;
  return out;
}

void Write(Level level, std::string_view raw) {
  static const char* const kTag[] = {"info", "warning", "error"};
  size_t used = 0;
  std::string line = Escape(raw, kMaxLine, used);
  // Added after the cut, so a line can run past kMaxLine; the count is of raw bytes, before
  // escaping.
  if (used < raw.size()) line += "... (" + std::to_string(raw.size()) + " bytes)";
  std::string_view message = line;
  std::lock_guard lock(g_mutex);
  if (level != Level::Info) {
    if (level == Level::Error) ++g_errors;
    // Keep the recent buffer bounded so a runaway error loop cannot eat memory.
    if (g_recent.size() > (1u << 20)) g_recent.erase(0, g_recent.size() / 2);
    g_recent.append(kTag[int(level)]).append(": ").append(message).push_back('\n');
  }
  if (!g_quiet && (level != Level::Info || g_verbose)) {
    std::fprintf(stderr, "%s %s: %.*s\n", Product::Get().folder.c_str(), kTag[int(level)], int(message.size()), message.data());
  }
  if (g_file && level != Level::Info) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(g_file, "%s %s: %.*s\n", stamp, kTag[int(level)], int(message.size()), message.data());
    // Check's Abort calls std::abort right after logging, which may drop buffered output, so each
    // line is flushed at once.
    std::fflush(g_file);
  }
}
}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
  size_t used = 0;
  std::string out = Escape(text, limit, used);
  if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Number(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void Error(std::string_view message) { Write(Level::Error, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Info(std::string_view message) { Write(Level::Info, message); }

void WarningOnce(const std::string& key, std::string_view message) {
  static std::unordered_set<std::string> seen;
  if (seen.insert(key).second) Warning(message);
}

void SetFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  if (path.empty()) return;
  // Never through a link someone put in our folder, and never left open in a child process.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // On success the stream owns the descriptor and fclose releases it; on failure it must be closed
  // here or it leaks.
  if (fd >= 0 && !(g_file = ::fdopen(fd, "a"))) ::close(fd);
}
void SetVerbose(bool on) { std::lock_guard lock(g_mutex); g_verbose = on; }
void SetQuiet(bool on) { std::lock_guard lock(g_mutex); g_quiet = on; }
std::string Recent() { std::lock_guard lock(g_mutex); return g_recent; }
int ErrorCount() { std::lock_guard lock(g_mutex); return g_errors; }
void ClearRecent() {
  std::lock_guard lock(g_mutex);
  g_recent.clear();
  g_errors = 0;
  // A mark that holds the old number, say 0, now differs from 1, so Check's once-per-place errors
  // are logged again.
  ++g_generation;
}
int Generation() { return g_generation.load(); }

}  // namespace wb::Log
