#pragma once
// StateDump: the named sections of the state dump. The app writes "scene" and "prefs"; game code
// adds its own ("gamestate", "ui", "wallet", ...) when it registers. One registry per Runtime
// (a Runtime service), so each test starts empty. Main thread only.
//
// A section's function runs when the dump is taken, at the end of a run: reach the game through
// its single instances or a scene query there, not through pointers captured at registration.

#include <functional>
#include <map>
#include <string>

#include "platform/JsonFwd.h"
#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;

class StateDump : public FrameHook {
 public:
  using Section = std::function<Json()>;

  explicit StateDump(Runtime&) {}
  static StateDump& Get();  // the current Runtime's registry

  // ---- sections ----
  static void Register(const std::string& name, Section section);  // replaces one of that name
  static void Unregister(const std::string& name);
  bool Has(const std::string& name) const { return sections_.count(name) != 0; }

  // ---- the dump ----
  // One object, a member per section in name order. A section that throws is logged and reads
  // {"error": its text}; the others are still written.
  Json Collect() const;

  void OnPhase(FramePhase, float) override {}

 private:
  std::map<std::string, Section> sections_;
};

}  // namespace wb
