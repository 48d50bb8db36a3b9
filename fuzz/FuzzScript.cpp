// Automation scripts: any bytes as a script; a refusal names its line in a short message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wb::Script script;
  std::string error;
  if (!wb::Script::Parse(text, script, &error, "fuzz.txt")) {
    if (error.rfind("fuzz.txt:", 0) != 0 || error.size() > 400) __builtin_trap();
  }
  return 0;
}
