// Runs the real `wardlebow` program headless and reads what it leaves behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Game.h"
#include "fixtures/LogWatch.h"
#include "fixtures/TempDir.h"
#include "platform/Json.h"
#include "platform/Storage.h"

// Starts the built program as a child process for each case and checks its exit code, its captured
// output, its JSON state dump and the files it leaves in a temporary folder. Nearly all checks go
// through one helper, which builds the argument list, spawns, waits, then reads the results back.
// The data folder lasts for a whole test, so a second run sees what the first one stored. In these
// checks 0 is a good run, 1 a run that started but failed, and 2 a start that was refused. The
// child inherits this process's environment, so tests that change it must put it back.
extern char** environ;

namespace wb {
namespace {
namespace fs = std::filesystem;

struct Result {
  int code = -1;  // exit code; -1 when it did not exit normally
  std::string out, err;
  Json dump;      // the --dump-state file, when one was asked for and written
};

// Gives an empty string for a missing file as well as for an empty one, so callers that care must
// check for existence separately.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppTest : public ::testing::Test {
 protected:

  // The temporary stream closes at the end of its statement, so the text is on disk before a
  // program is started on it. Folders in `name` must already exist, because opening the stream
  // does not create them.
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  // Runs wardlebow with these arguments (plus --data-dir and --dump-state unless told not to). An
  // error or warning it logs fails the test unless the test declared it in `expected`.
  std::vector<std::string> expected;
  Result Run(std::vector<std::string> args, bool withDirs = true) {
    std::vector<std::string> argv{WB_APP_PATH};
    if (withDirs) {
      // Without this, a later run in the same test that writes no dump would be judged by the dump
      // of the run before it.
      fs::remove(dir_ / "dump.json");
      argv.insert(argv.end(), {"--data-dir", data_.string(), "--dump-state", (dir_ / "dump.json").string()});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers lead into the strings of `argv`, so `argv` must not grow or change from here
    // until the spawn. The null added after them marks the end of the list for `posix_spawn`.
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // Output goes to files rather than pipes, so the child cannot block on a full pipe while this
    // process sits in `waitpid`. Both files are truncated by each run.
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Result r;
    int rc = posix_spawn(&pid, cargs[0], &fa, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    EXPECT_EQ(rc, 0) << "cannot start " << WB_APP_PATH;
    // EXPECT only records the failure, so this return is needed: going on would call `waitpid`
    // with -1, which waits for any child. The caller sees code -1.
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, which no test here accepts, so a crash cannot pass for
    // a refusal or a failed run.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    // `expected` stays in force for later runs of the same test until it is assigned again.
    std::string unexpected = test::UnexpectedProgramErrors(err, expected);
    EXPECT_TRUE(unexpected.empty()) << "the program logged errors the test did not expect:\n" << unexpected;
    // A refused run may leave no dump; `r.dump` then keeps its default value, and only the code
    // and the output are worth checking.
    if (withDirs && fs::exists(dir_ / "dump.json")) {
      std::string reason;
      EXPECT_TRUE(JsonUtility::ParseFile((dir_ / "dump.json").string(), r.dump, &reason)) << reason;
    }
    return r;
  }

  // The order of these three matters: members are initialised as declared, `dir_` refers into
  // `tmp_`, and `data_` is built from `dir_`. Nothing here creates `data_`, which lets tests check
  // that a refused start did not create it either.
  test::TempDir tmp_{"wb-app"};
  const fs::path& dir_ = tmp_.path();
  const fs::path data_ = dir_ / "data";
};

TEST_F(AppTest, HelpListsEveryFlag) {
  Result r = Run({"--help"}, false);
  EXPECT_EQ(r.code, 0);
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--pref", "--dump-state", "--script",
                           "--remote-config", "--until", "--max-seconds", "--autoplay", "--autoplay-skill", "--window", "--screenshot",
                           "--screenshot-at"}) {
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
  }
}

TEST_F(AppTest, BadFlagsExitWithCodeTwoAndSayWhatIsWrong) {
  // Each message is matched as a fragment of stderr, so a row may stop before the variable end of
  // the text, such as the upper limit of the window width.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frames", "x"}, "--frames: expected an integer"},
      {{"--frames", "-1"}, "--frames: expected an integer"},
      {{"--frames"}, "--frames: missing value"},
      {{"--autoplay-skill", "pro"}, "--autoplay-skill: expected typical, perfect or idle"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--seed", "1e3"}, "--seed: expected an integer"},
      {{"--seed", "99999999999"}, "--seed: expected an integer"},
      {{"--max-seconds", "0"}, "--max-seconds: expected a number of seconds > 0"},
      {{"--screenshot-at", "-2"}, "--screenshot-at: expected a number of seconds >= 0"},
      {{"--window", "big"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "10x10"}, "--window width: expected an integer from 64"},
      {{"--pref", "Level=5"}, "--pref Level: the value needs a kind"},
      {{"--pref", "=int:1"}, "--pref: expected KEY=int:N"},
      {{"--pref", "Level=int:1.5"}, "--pref Level: expected an integer"},
      {{"--pref", "Level=int:"}, "--pref Level: expected an integer"},
      {{"--pref", "Speed=float:nan"}, "--pref Speed: expected a finite number"},
      {{"--pref", "Speed=double:1"}, "--pref Speed: the value needs a kind"},
      {{"--until", "level:x"}, "--until level:x: expected level:N"},
      {{"--until", "Victory"}, "--until Victory: not a state this game knows"},
      {{"--data-dir="}, "--data-dir: missing value"},
      {{"--headless", "--screenshot", "x.png"}, "--screenshot: a --headless run draws nothing"},
  };
  for (const auto& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[0] << " said: " << r.err;
  }
}

TEST_F(AppTest, ADataFolderThatIsNotOursOrIsInUseIsRefusedAndNamedAsGiven) {
  // Another game holds the folder.
  {
    Product::Set(GameProduct());  // the lock file is named after the product, as the program names it
    // This process holds the lock while the child tries to take it. The inner block ends the life
    // of `other` before the next cases.
    DataDir other;
    ASSERT_EQ(DataDir::Prepare(data_.string()), "");
    ASSERT_TRUE(other.Lock(data_.string(), nullptr));
    Result r = Run({"--headless", "--frames", "1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--data-dir " + data_.string() + ": another Wardlebow is already playing"), std::string::npos) << r.err;
  }
  // A folder someone else owns.
  fs::path foreign = dir_ / "foreign";
  fs::create_directories(foreign);
  // Only root can give a folder away, so a root run makes a foreign one with chown. Any other user
  // takes "/", which belongs to root.
  if (geteuid() == 0) ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  else foreign = "/";
  Result r = Run({"--headless", "--frames", "1", "--data-dir", foreign.string()}, false);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--data-dir " + foreign.string() + ": it belongs to another user"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(foreign / "progress.db"));
  // The default folder cannot be made: the message names it, not a flag the player never gave.
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because `setenv` may invalidate the pointer from `getenv`. After that, `saved` only
  // tells whether the variable was set at all, so that an unset one is unset again instead of left
  // empty.
  std::string savedValue = saved ? saved : "";
  Write("plain-file", "x");
  // A path below a plain file cannot be created even by root, whom folder permissions would not
  // stop.
  setenv("XDG_DATA_HOME", (dir_ / "plain-file").c_str(), 1);
  expected = {"the data directory"};
  r = Run({"--headless", "--frames", "1"}, false);
  saved ? setenv("XDG_DATA_HOME", savedValue.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("the data directory " + (dir_ / "plain-file" / "wardlebow").string() + ": "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("--data-dir"), std::string::npos) << r.err;
}

TEST_F(AppTest, AHeadlessRunOfNFramesExitsCleanlyAndLeavesItsFiles) {
  Result r = Run({"--headless", "--frames", "30", "--seed", "7"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["scene"], "Startup");
  EXPECT_EQ(r.dump["run"]["frames"], 30);
  EXPECT_EQ(r.dump["run"]["seed"], 7);
  // The headless clock advances 1/60 s a frame: 30 / 60 = 0.5.
  EXPECT_NEAR(r.dump["run"]["seconds"].get<double>(), 0.5, 1e-4);
  EXPECT_TRUE(r.dump["prefs"].is_object());
  EXPECT_EQ(r.dump["run"]["screen"], (Json{720, 1280}));
  EXPECT_TRUE(fs::exists(data_ / "progress.db"));
  EXPECT_TRUE(fs::exists(data_ / "error.log"));

  // 1.5 s × 60 = 90 frames, well before the limit of 1000.
  r = Run({"--headless", "--max-seconds", "1.5", "--frames", "1000"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["run"]["frames"], 90) << "the game-time limit comes first";
  r = Run({"--headless", "--frames=0", "--window", "1080x1920"});
  EXPECT_EQ(r.dump["run"]["frames"], 0);
  EXPECT_EQ(r.dump["run"]["screen"], (Json{1080, 1920}));
}

TEST_F(AppTest, PrefsAreStoredTypedBeforeTheGameAndKeptForTheNextRun) {
  // Only the first "=" and the first ":" after it separate key, kind and value, so Name keeps
  // "a:b=c d". Level is given twice and the last one, -12, wins.
  Result r = Run({"--headless", "--frames", "1", "--pref", "Level=int:5", "--pref", "Volume=float:0.1", "--pref",
                  "Name=string:a:b=c d", "--pref", "Empty=string:", "--pref", "Level=int:-12"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["prefs"], (Json{{"Level", -12}, {"Volume", 0.1}, {"Name", "a:b=c d"}, {"Empty", ""}}));
  // JSON numbers compare by value, so -12.0 would pass the comparison above; the stored kind needs
  // its own check.
  EXPECT_TRUE(r.dump["prefs"]["Level"].is_number_integer());

  // Level is not passed again, so -12 can only come from the store in `data_`.
  r = Run({"--headless", "--frames", "1", "--pref", "Coins=int:40"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["prefs"]["Level"], -12) << "progress survives the restart";
  EXPECT_EQ(r.dump["prefs"]["Coins"], 40);
}

TEST_F(AppTest, UntilStopsTheRunOrFailsItWhenALimitComesFirst) {
  // The condition already holds at the start, so the run stops before its first frame.
  Result r = Run({"--headless", "--until", "scene:Startup"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["run"]["frames"], 0);
  EXPECT_EQ(r.dump["run"]["until"]["reached"], true);

  r = Run({"--headless", "--until", "level:4", "--pref", "Level=int:4"});
  EXPECT_EQ(r.code, 0) << r.err;

  // The arguments are valid, so missing the goal is a failed run, code 1, not a refusal.
  r = Run({"--headless", "--until", "level:9", "--frames", "12"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("--until level:9: not reached after 12 frames"), std::string::npos) << r.err;
  EXPECT_EQ(r.dump["run"]["until"]["reached"], false) << "the dump is still written";
}

TEST_F(AppTest, WithoutADisplayTheGameRunsHeadlessInRealTime) {
  // SDL would open its off-screen driver and draw as fast as it can; the game refuses that.
  struct Unset {
    std::vector<std::pair<std::string, std::string>> saved;
    Unset() {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name)) {
          // The value is copied before `unsetenv`, which may invalidate `v`. Names that were not
          // set are not saved and so stay unset afterwards.
          saved.emplace_back(name, v);
          unsetenv(name);
        }
    }
    ~Unset() {
      for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
  };
  // Declared outside the block so that the checks run once the environment is restored.
  Result r;
  {
    Unset noDisplay;
    r = Run({"--max-seconds", "0.25"});
  }
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("running headless in real time"), std::string::npos) << r.err;
  // 0.25 s × 60 = 15 frames, the same step as with --headless.
  EXPECT_EQ(r.dump["run"]["frames"], 15);
}

TEST_F(AppTest, ScriptsAreCheckedBeforeTheGameStarts) {
  fs::path bad = Write("bad.txt", "# start\nat 1 tap\n  jump 3\n");
  Result r = Run({"--headless", "--frames", "5", "--script", bad.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(bad.string() + ":3: unknown command 'jump'"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(data_)) << "nothing was touched";

  r = Run({"--headless", "--script", (dir_ / "missing.txt").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos);
}

TEST_F(AppTest, ScriptsDriveTheServicesAndCanQuit) {
  fs::path script = Write("play.txt",
                          "network off\n"
                          "at 0.25 video unavailable\n"
                          "wait 0.25\n"
                          "quit\n"
                          "at 5 network on\n");
  Result r = Run({"--headless", "--frames", "600", "--script", script.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // `quit` falls due at 0.25 + 0.25 = 0.5 s, frame 30, and the run ends with 31 counted. The
  // network command at 5 s is never reached, so the network is still off below.
  EXPECT_EQ(r.dump["run"]["frames"], 31);
  EXPECT_EQ(r.dump["services"]["network"], false);
  EXPECT_EQ(r.dump["services"]["videoAvailable"], false);

  // A command that cannot be carried out fails the run there, naming its line.
  fs::path press = Write("press.txt", "wait 0.1\npress NoSuchButton\nat 2 quit\n");
  expected = {"no interface element named 'NoSuchButton'"};
  r = Run({"--headless", "--frames", "600", "--script", press.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("--script " + press.string() + ": script line 2: press: no interface element named 'NoSuchButton'"),
            std::string::npos) << r.err;
  // The press falls due at 0.1 s, about frame 6, far ahead of the `quit` at 2 s and the limit of
  // 600 frames.
  EXPECT_LT(r.dump["run"]["frames"].get<int>(), 20) << "the run stopped at the failure";
  EXPECT_NE(ReadFile(data_ / "error.log").find("NoSuchButton"), std::string::npos);
}

TEST_F(AppTest, RemoteConfigFileIsCheckedBeforeTheGameStarts) {
  fs::path good = Write("good.json", R"({"NewWayOfFirstLevel": 0})");
  Result r = Run({"--headless", "--frames", "1", "--remote-config", good.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // The key is the same as in the good file; only the type of its value differs.
  fs::path bad = Write("bad.json", R"({"NewWayOfFirstLevel": "zero"})");
  r = Run({"--headless", "--frames", "1", "--remote-config", bad.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("NewWayOfFirstLevel: expected an integer"), std::string::npos) << r.err;
}

TEST_F(AppTest, ADamagedStoreIsSetAsideAndThePlayerIsTold) {
  // The folder must exist first, or `Write` would silently produce no damaged store.
  fs::create_directories(data_);
  Write("data/progress.db", std::string(4096, 'x'));
  expected = {"was damaged", "saved progress could not be read"};
  Result r = Run({"--headless", "--frames", "2", "--pref", "Level=int:3"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.dump["services"]["notice"].is_string());
  EXPECT_EQ(r.dump["prefs"]["Level"], 3);
  // No --pref this time, so the 3 must have been saved in the store that replaced the damaged one.
  r = Run({"--headless", "--frames", "1"});
  EXPECT_EQ(r.dump["prefs"]["Level"], 3) << "the fresh store works";
}

TEST_F(AppTest, ADumpThatCannotBeWrittenFailsTheRun) {
  expected = {"cannot write it"};
  // The helper's own folders are turned off because this test needs a --dump-state path whose
  // parent folder does not exist. `r.dump` is therefore not filled.
  Result r = Run({"--headless", "--frames", "1", "--data-dir", data_.string(), "--dump-state",
                  (dir_ / "no-such-dir" / "dump.json").string()},
                 false);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace wb
