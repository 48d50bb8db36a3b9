/*
 * Takes an address through a check, a record and then one of three endings. An accepted address is
 * put in opened_ and in the context's record before any launch is tried, so both also hold
 * addresses whose launch failed. A launcher that was set comes first; without one, the context
 * decides whether Spawn runs at all. Pids from Spawn wait in children_ until Reap collects them,
 * at the end of a frame or on destruction.
 */
#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/services/ServiceContext.h"

extern char** environ;

namespace wb {

UrlOpener::UrlOpener(Runtime& runtime) : context_(runtime.Service<ServiceContext>()) {}

UrlOpener::~UrlOpener() { Reap(); }

UrlOpener& UrlOpener::Get() { return Runtime::Current().Service<UrlOpener>(); }

bool UrlOpener::IsOpenableAddress(std::string_view a) {
  // The first colon ends the scheme and needs text on both sides: "https:" alone is refused,
  // "market:x" passes.
  size_t colon = a.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= a.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(a[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char ch = static_cast<unsigned char>(a[i]);
    if (!std::isalnum(ch) && ch != '+' && ch != '-' && ch != '.') return false;
  }
  for (char c : a) {
    // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative.
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch <= 0x20 || ch == 0x7f) return false;
  }
  return true;
}

std::vector<std::string> UrlOpener::CommandFor(std::string_view address) const {
  return {program_, std::string(address)};
}

void UrlOpener::SetProgram(std::string program) { program_ = std::move(program); }
void UrlOpener::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

bool UrlOpener::Open(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    Log::Error("not opening '" + std::string(address) + "': not an absolute address");
    context_.Record("url", "Refused", Json{{"address", std::string(address)}});
    return false;
  }
  opened_.emplace_back(address);
  context_.Record("url", "Open", Json{{"address", std::string(address)}});
  if (launcher_) return launcher_(CommandFor(address));
  // Reports success although nothing was started.
  if (!context_.startsPrograms()) return true;
  return Spawn(CommandFor(address));
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow the strings in argv, which outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    Log::Error("cannot start " + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // Zero means still running, so the pid stays; on an error it is dropped, or it would be
    // retried every frame.
    return r == pid || r < 0;
  });
}

void UrlOpener::OnPhase(FramePhase phase, float) {
  if (phase == FramePhase::EndOfFrame && !children_.empty()) Reap();
}

}  // namespace wb
