// Level files: any bytes through the parser and the validator. Only crashes, hangs and sanitizer
// reports are faults; every refusal must come with its problem named.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/LevelValidator.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (wb::Log::SetQuiet(true), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wb::Json doc;
  std::string reason;
  if (!wb::JsonUtility::Parse(text, doc, &reason)) {
    if (reason.empty() || reason.size() > 400) __builtin_trap();
    return 0;
  }
  wb::LevelData level;
  std::vector<wb::LevelProblem> problems;
  bool ok = wb::LevelValidator::CheckLevel(doc, "fuzz.json", level, problems);
  if (ok != problems.empty()) __builtin_trap();
  for (const wb::LevelProblem& p : problems) (void)p.text();
  wb::Log::ClearRecent();
  return 0;
}
