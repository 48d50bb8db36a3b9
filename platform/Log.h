#pragma once
// The error log: every caught failure goes here, to stderr and to `error.log` in the data directory.
// Safe to call before a file is set (stderr only) and from any thread.

#include <string>
#include <string_view>

namespace wb::Log {

enum class Level { Info, Warning, Error };

void Error(std::string_view message);    // stderr + file; what the game caught and carried on from
void Warning(std::string_view message);  // stderr + file; content faults that fell back to a default
void Info(std::string_view message);     // stderr only when verbose

void SetFile(const std::string& path);   // append to this file from now on; "" closes it
void SetVerbose(bool on);                // Info lines to stderr too (off by default)
void SetQuiet(bool on);                  // nothing to stderr (tests that provoke errors)

// Every Error and Warning since the last Clear, newest last; tests read what was reported.
const std::string& Recent();
int ErrorCount();
void ClearRecent();

}  // namespace wb::Log
