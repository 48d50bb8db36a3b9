// Remote configuration: any bytes as the key -> integer object the game reads at start.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/Json.h"
#include "platform/services/PublishingService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wb::Json doc;
  std::string reason;
  if (!wb::JsonUtility::Parse(text, doc, &reason)) return 0;
  std::map<std::string, int, std::less<>> values;
  if (!wb::PublishingService::ReadRemoteValues(doc, "remote.json", values, &reason) && reason.size() > 400) __builtin_trap();
  return 0;
}
