#pragma once
// The error log: every caught failure goes here, to stderr and to `error.log` in the data directory.
// Safe to call before a file is set (stderr only) and from any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace wb::Log {

enum class Level { Info, Warning, Error };

void Error(std::string_view message);    // stderr + file; what the game caught and carried on from
void Warning(std::string_view message);  // stderr + file; content faults that fell back to a default
void Info(std::string_view message);     // stderr only when verbose
// A Warning only the first time `key` comes, for the whole run: a content fault that would
// repeat every frame (a misspelt parameter set each frame). Main thread only.
void WarningOnce(const std::string& key, std::string_view message);

void SetFile(const std::string& path);   // append to this file from now on; "" closes it
void SetVerbose(bool on);                // Info lines to stderr too (off by default)
void SetQuiet(bool on);                  // nothing to stderr (tests that provoke errors)

// A bad value quoted in a message: at most `limit` bytes of it, control characters and bytes that
// are not UTF-8 shown as \xNN escapes, and "... (N bytes)" when cut. Every line written is also
// escaped and cut at kMaxLine, so no stored or authored text reaches a terminal raw.
std::string Excerpt(std::string_view text, size_t limit = 80);
std::string Number(float value);   // shortest text that reads back as the same float
constexpr size_t kMaxLine = 4096;

// Every Error and Warning since the last Clear, newest last; tests read what was reported.
std::string Recent();
int ErrorCount();
void ClearRecent();
int Generation();  // how many times ClearRecent was called; "log once" marks compare against it

}  // namespace wb::Log
