/*
 * Keeps named functions that each produce one part of a state report, and runs them in name order
 * on request. A section that throws leaves an error entry in its place, so the remaining sections
 * are still collected.
 */
#include "platform/automation/StateDump.h"

#include <exception>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace wb {

StateDump& StateDump::Get() { return Runtime::Current().Service<StateDump>(); }

void StateDump::Register(const std::string& name, Section section) { Get().sections_[name] = std::move(section); }

void StateDump::Unregister(const std::string& name) { Get().sections_.erase(name); }

Json StateDump::Collect() const {
  Json out = Json::object();
  for (const auto& [name, section] : sections_) {
    try {
      // An empty function is not called and gives a default Json value.
      out[name] = section ? section() : Json();
    } catch (const std::exception& e) {
      Log::Error("state dump section '" + name + "': " + e.what());
      out[name] = Json{{"error", e.what()}};
    } catch (...) {
      Log::Error("state dump section '" + name + "' failed");
      out[name] = Json{{"error", "unknown failure"}};
    }
  }
  return out;
}

}  // namespace wb
