/*
 * Tests play scripts, the state dump and the automation hooks. Script::Parse turns text into timed
 * commands, ScriptRunner passes the due ones to a ScriptSink as its clock advances, and a
 * recording sink in place of the game turns them into strings such as "30: down 540 960" that can
 * be compared whole. The dump and hook tests register callbacks while a Runtime is alive, and
 * check that a callback which throws is contained and does not take the caller down.
 */
#include "platform/Automation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace wb {
namespace {

// Records what the runner asked for, one line per call, each tagged with the frame it came in.
class RecordingSink : public ScriptSink {
 public:
  // Play uses this as its own loop counter, so a call made during Advance is stamped with the step
  // in progress.
  int frame = 0;
  std::vector<std::string> calls;
  // Summed instead of logged, and not reset by Play, so a test that plays twice sees both runs
  // added up.
  Vector2 moved;
  // Returned by Press: empty means the press worked, and other text is the reason it failed.
  std::string pressFailure;

  Vector2 ScreenCentre() override { return {540, 960}; }
  void PointerDown(Vector2 p) override { Add("down " + Num(p.x) + " " + Num(p.y)); }
  void PointerMove(Vector2 d) override { moved += d; }
  void PointerUp() override { Add("up"); }
  std::string Press(const std::string& name) override {
    Add("press " + name);
    return pressFailure;
  }
  std::string KeyDown(const std::string& name) override {
    Add("key " + name);
    return "";
  }
  void KeyUp(const std::string& name) override { Add("key up " + name); }
  std::string Aim(Vector3 p) override {
    Add("aim " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z));
    return "";
  }
  void Video(VideoAnswer a) override { Add("video " + std::to_string(int(a))); }
  void Network(bool on) override { Add(on ? "network on" : "network off"); }
  void Pause(bool paused) override { Add(paused ? "pause" : "resume"); }
  void Quit() override { Add("quit"); }

 private:
  // Stream output drops trailing zeros, so 540 prints as "540" and 2.5 as "2.5"; std::to_string
  // would give "540.000000".
  static std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  void Add(std::string what) { calls.push_back(std::to_string(frame) + ": " + what); }
};

// Runs the script for `frames` frames of 1/60 s, as the app does before each frame.
void Play(const Script& script, RecordingSink& sink, int frames, ScriptRunner** keep = nullptr) {
  // Static, so the pointer handed out through keep still works after the return. The next Play
  // destroys that runner, which makes earlier pointers invalid.
  static std::unique_ptr<ScriptRunner> runner;
  runner = std::make_unique<ScriptRunner>(script, sink);
  const float dt = 1.0f / 60.0f;
  double now = 0;
  for (sink.frame = 0; sink.frame < frames; ++sink.frame) {
    // The time goes in before it is advanced: the first call sees 0, and frame n sees about n/60
    // s.
    runner->Advance(now, dt);
    now += dt;  // as the Runtime sums float frame lengths into its double clock
  }
  if (keep) *keep = runner.get();
}

Script MustParse(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(Script::Parse(text, s, &error)) << error;
  return s;
}

TEST(ScriptTest, CommandsRunAtTheirTimesInOrder) {
  Script s = MustParse(
      "# start play\n"
      "at 0.1 key escape\n"
      "at 0.5 tap\n"
      "wait 0.5\n"
      "tap 10 20      # a second tap, half a second later\n"
      "press GameOverRetryButton\n"
      "network off\n"
      "video watch\n"
      "video close\n"
      "video unavailable\n"
      "video available\n"
      "aim 1 2.5 -30\n"
      "pause\n"
      "resume\n"
      "\n"
      "   \t\n"
      "at 2 quit\n");
  RecordingSink sink;
  Play(s, sink, 130);
  // 0.1 s is frame 6, and 0.5 s plus the wait of 0.5 s is frame 60. A key or tap is let go one
  // frame after it goes down, but the script does not wait for that: the commands after the second
  // tap run in frame 60, ahead of its "up" in 61.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{
                            "6: key escape",
                            "7: key up escape",
                            "30: down 540 960",
                            "31: up",
                            "60: down 10 20",
                            "60: press GameOverRetryButton",
                            "60: network off",
                            "60: video 0",
                            "60: video 1",
                            "60: video 2",
                            "60: video 3",
                            "60: aim 1 2.5 -30",
                            "60: pause",
                            "60: resume",
                            "61: up",
                            "120: quit",
                        }));
}

TEST(ScriptTest, DragsSpreadOverTheirSecondsAndHoldTheCursor) {
  // The first drag moves the script's cursor on by its one second, so the up falls due at frame
  // 60. The last drag names no seconds and is applied whole in one go.
  Script s = MustParse(
      "down 100 100\n"
      "drag 120 -60 1\n"
      "up\n"
      "drag 5 5\n");
  RecordingSink sink;
  ScriptRunner* runner = nullptr;
  Play(s, sink, 30, &runner);
  EXPECT_NEAR(sink.moved.x, 60, 0.01);  // half way through the drag after half its time
  EXPECT_NEAR(sink.moved.y, -30, 0.01);
  EXPECT_FALSE(runner->done());
  // A new runner starts the script from its beginning, while sink.moved still holds the 60 from
  // the first run.
  Play(s, sink, 62, &runner);
  EXPECT_NEAR(sink.moved.x, 120 + 60 + 5, 0.01);  // the first half was counted twice above
  EXPECT_EQ(sink.calls.back(), "60: up") << "up waits for the end of the drag";
  EXPECT_TRUE(runner->done());
}

TEST(ScriptTest, BadLinesAreRefusedNamingTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"tap\ntpa 1 2\n", "play.txt:2: unknown command 'tpa'"},
      {"tap 1\n", "play.txt:1: usage: tap [X Y]"},
      {"# fine\n\ndown 1 x\n", "play.txt:3: down Y: 'x' is not a number"},
      {"drag 1 2 -1\n", "play.txt:1: drag SECONDS: seconds cannot be negative"},
      {"wait\n", "play.txt:1: usage: wait SECONDS"},
      {"at -1 tap\n", "play.txt:1: at: seconds cannot be negative"},
      {"at 2\n", "play.txt:1: usage: at SECONDS COMMAND ..."},
      {"at 2 tap\nat 1 tap\n", "play.txt:2: at 1 is earlier than the script's cursor (2 s): scripts run forwards"},
      {"drag 0 10 1.5\nat 1 up\n", "play.txt:2: at 1 is earlier than the script's cursor (1.5 s): scripts run forwards"},
      {"video maybe\n", "play.txt:1: video: expected watch, close, unavailable or available, got 'maybe'"},
      {"network up\n", "play.txt:1: network: expected on or off, got 'up'"},
      {"aim 1 2\n", "play.txt:1: usage: aim X Y Z"},
      {"press\n", "play.txt:1: usage: press NAME"},
      {"up now\n", "play.txt:1: usage: up"},
      {"key Escape\n", "play.txt:1: key: 'Escape' is not a key name (lower case: a, 1, space, escape, left shift, f1, ...)"},
      {"tap nan 3\n", "play.txt:1: tap X: 'nan' is not a number"},
      {"wait 1e999\n", "play.txt:1: wait: '1e999' is not a number"},
  };
  for (const auto& c : cases) {
    // Starts with one command, so the size check below can tell an untouched script from a cleared
    // one.
    Script s = MustParse("tap\n");
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, s, &error, "play.txt")) << c.text;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(s.commands().size(), 1u) << "a failed parse leaves the script as it was";
  }
  std::string error;
  Script s;
  EXPECT_FALSE(Script::Load("/nonexistent/play.txt", s, &error));
  EXPECT_NE(error.find("/nonexistent/play.txt"), std::string::npos);
}

TEST(ScriptTest, PressTakesTheRestOfTheLineAndFailuresAreLoggedWithTheirLine) {
  // Only the outer blanks and the comment are cut; the three spaces inside the name stay, as an
  // element's name may contain them.
  Script s = MustParse("\n\npress  Level Complete   Panel  # note\n");
  ASSERT_EQ(s.commands().size(), 1u);
  EXPECT_EQ(s.commands()[0].name, "Level Complete   Panel");
  RecordingSink sink;
  sink.pressFailure = "no active element named 'Level Complete   Panel'";
  Log::SetQuiet(true);
  // Empties the kept lines, so the text found below comes from this run. Quiet does not stop lines
  // from being kept.
  Log::ClearRecent();
  ScriptRunner* runner = nullptr;
  // Two frames and one failure: a press that fails is not tried again.
  Play(s, sink, 2, &runner);
  Log::SetQuiet(false);
  EXPECT_EQ(runner->failures(), 1);
  EXPECT_NE(Log::Recent().find("script line 3: press: no active element named"), std::string::npos);
}

TEST(ScriptTest, CarriageReturnsAreWhiteSpace) {
  Script s = MustParse("at 1 press Play\r\nkey left shift \r\n");
  ASSERT_EQ(s.commands().size(), 2u);
  EXPECT_EQ(s.commands()[0].name, "Play");
  EXPECT_EQ(s.commands()[1].name, "left shift");
  // The second line has no "at" of its own and takes the cursor left by the first.
  EXPECT_DOUBLE_EQ(s.commands()[1].time, 1.0);
}

TEST(StateDumpTest, SectionsAreCollectedByNameAndAFailingOneIsContained) {
  Runtime rt;
  int calls = 0;
  StateDump::Register("wallet", [&] { ++calls; return Json{{"Coins", 12}}; });
  StateDump::Register("gamestate", [] { return Json("MainMenu"); });
  // The throw costs just this section: its value becomes an object holding the exception's text
  // under "error", and the others are still collected.
  StateDump::Register("broken", []() -> Json { throw std::runtime_error("no UIManager"); });
  StateDump::Register("gone", [] { return Json(1); });
  StateDump::Unregister("gone");
  EXPECT_EQ(calls, 0) << "sections run when the dump is taken";
  Log::SetQuiet(true);
  Json dump = StateDump::Get().Collect();
  Log::SetQuiet(false);
  EXPECT_EQ(dump, (Json{{"wallet", {{"Coins", 12}}}, {"gamestate", "MainMenu"}, {"broken", {{"error", "no UIManager"}}}}));
  // The first Runtime is still alive here, yet Get() now answers with the registry of the newer
  // one.
  Runtime other;  // each Runtime has its own registry
  EXPECT_TRUE(StateDump::Get().Collect().empty());
}

TEST(AutomationHooksTest, TheFirstCheckThatKnowsAStateAnswers) {
  Runtime rt;
  AutomationHooks& hooks = AutomationHooks::Get();
  // An empty answer means that no check knows the state, which differs from false: known, but not
  // reached.
  EXPECT_EQ(hooks.Reached("GameOver"), std::nullopt);
  // Added first, so it is asked first; its empty answer passes the question on to the second
  // check.
  hooks.AddUntilCheck([](std::string_view s) -> std::optional<bool> {
    if (s == "boom") throw std::runtime_error("broken check");
    return std::nullopt;
  });
  hooks.AddUntilCheck([](std::string_view s) -> std::optional<bool> {
    if (s == "GameOver") return true;
    if (s == "MainMenu") return false;
    return std::nullopt;
  });
  Log::SetQuiet(true);
  EXPECT_EQ(hooks.Reached("GameOver"), true);
  EXPECT_EQ(hooks.Reached("MainMenu"), false);
  EXPECT_EQ(hooks.Reached("Nonsense"), std::nullopt);
  // A check that throws counts as having no answer, and the second one does not know this state
  // either.
  EXPECT_EQ(hooks.Reached("boom"), std::nullopt);
  Log::SetQuiet(false);

  // The result tells whether a handler is set, so the same call turns true after SetAim.
  EXPECT_FALSE(hooks.Aim({1, 2, 3}));
  Vector3 aimed;
  hooks.SetAim([&](Vector3 p) { aimed = p; });
  EXPECT_TRUE(hooks.Aim({1, 2, 3}));
  EXPECT_EQ(aimed.z, 3);
  EXPECT_FALSE(hooks.StartAutoplay());
  bool started = false;
  std::string skill;
  hooks.SetAutoplay([&](std::string_view s, int seed) {
    started = seed == 7;
    // Copied into a string, because a string_view need not outlive the call.
    skill = s;
  });
  EXPECT_TRUE(hooks.StartAutoplay("typical", 7));
  EXPECT_TRUE(started && hooks.autoplayRunning());
  EXPECT_EQ(skill, "typical");
}

}  // namespace
}  // namespace wb
