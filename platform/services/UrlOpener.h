#pragma once
// UrlOpener: opens store and browser pages. On the desktop it starts the desktop's opener
// (xdg-open) with the address as its one argument, directly and never through a shell, so no
// character of an address can become a command. Headless it only records. An address must begin
// with a scheme ("https:", "market:", ...) and hold no spaces or control characters; others are
// refused, which also keeps an address from passing for an option of the opener.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FrameHook.h"

namespace wb {

class Runtime;
class ServiceContext;

class UrlOpener : public FrameHook {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit UrlOpener(Runtime& runtime);
  ~UrlOpener() override;
  static UrlOpener& Get();  // the current Runtime's

  // ---- pages ----
  bool Open(std::string_view address);          // false: refused, or the opener could not start (logged)
  const std::vector<std::string>& opened() const { return opened_; }  // every accepted address, in order

  // ---- how ----
  static bool IsOpenableAddress(std::string_view address);
  std::vector<std::string> CommandFor(std::string_view address) const;  // {program, address}
  void SetProgram(std::string program);         // "xdg-open" by default
  void SetLauncher(Launcher launcher);          // tests; default: Spawn
  // Starts argv[0] (looked up on PATH) with exactly these arguments, stdin from /dev/null, without
  // waiting for it. False and logged when it cannot be started. The child is reaped later.
  bool Spawn(const std::vector<std::string>& argv);

  void OnPhase(FramePhase phase, float dt) override;  // reaps finished openers at the end of a frame

 private:
  void Reap();  // without waiting; an opener still running is reaped at a later frame

  ServiceContext& context_;
  std::string program_ = "xdg-open";
  Launcher launcher_;
  std::vector<std::string> opened_;
  std::vector<int> children_;  // pids not yet reaped
};

}  // namespace wb
