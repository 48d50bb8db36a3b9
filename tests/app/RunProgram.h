#pragma once
// Runs the real program with `argv` (argv[0] is its path), stdout to /dev/null and stderr to
// dir/stderr, then reads the state dump it wrote to dir/dump.json. Returns its exit code, -1 when
// it could not start or did not exit normally. Every error or warning the program logged fails the
// test unless it contains one of the `expected` fragments.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/LogWatch.h"
#include "platform/Json.h"

namespace wb::testing_app {

// Runs the program with no input and its output dropped, its stderr in dir/stderr; the exit code,
// or -1 when it could not be started or did not exit.
inline int SpawnProgram(std::vector<std::string> argv, const std::filesystem::path& dir) {
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, cargs[0], &fa, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run that writes its state dump to dir/dump.json: any error it logs that `expected` does not
// name fails the test.
inline int RunProgram(std::vector<std::string> argv, const std::filesystem::path& dir, Json& dump,
                      const std::vector<std::string>& expected = {}) {
  const int code = SpawnProgram(std::move(argv), dir);
  std::string unexpected = test::UnexpectedProgramErrors(dir / "stderr", expected);
  EXPECT_TRUE(unexpected.empty()) << "the program logged errors the test did not expect:\n" << unexpected;
  std::string reason;
  EXPECT_TRUE(JsonUtility::ParseFile((dir / "dump.json").string(), dump, &reason)) << reason;
  return code;
}

}  // namespace wb::testing_app
