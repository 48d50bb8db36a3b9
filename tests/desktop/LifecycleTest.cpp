// The app's life on a phone, driven through SDL's own event queue: going to the background
// pauses the game, silences the sound, stops the frames and puts every pending progress write on
// the disk before the event returns; coming back undoes it; low memory and termination flush.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopFixture.h"
#include "fixtures/TempDir.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/lifecycle/AppLifecycle.h"

namespace wb::testing_desktop {
namespace {

class PauseProbe : public Component {
 public:
  WB_COMPONENT(PauseProbe)
  std::vector<bool>* seen = nullptr;
  void OnApplicationPause(bool paused) override { seen->push_back(paused); }
};

class ProbeDevice final : public AudioDevice {
 public:
  explicit ProbeDevice(std::optional<bool>& paused) : paused_(paused) {}
  bool Open(int, int) override { return true; }
  void Close() override {}
  int sampleRate() const override { return AudioService::kSampleRate; }
  int queuedFrames() const override { return 0; }
  void Queue(std::span<const float>) override {}
  void SetPaused(bool paused) override { paused_ = paused; }

 private:
  std::optional<bool>& paused_;
};

// What another process reading the file would find: the store's own mirror would hide a lost write.
std::optional<int> LevelOnDisk(const std::string& dbPath) {
  sqlite3* db = nullptr;
  std::optional<int> level;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Level'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      level = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return level;
}

class LifecycleTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(store.Open(dir.str()).ok);
    AudioService::Get().SetDevice(std::make_unique<ProbeDevice>(devicePaused));
    GameObject::Create("Probe")->AddComponent<PauseProbe>().seen = &pauses;
    desktop().SetLifecycleHandler([this](LifecycleEvent e) { lifecycle.Handle(e); });
    desktop().SetLifecycleAlarm([this](LifecycleEvent e) { lifecycle.AtOnce(e); });
    ASSERT_TRUE(desktop().PumpEvents(rt));  // whatever the window had queued
    pauses.clear();
  }
  void TearDown() override {
    if (SharedDesktop()) {
      desktop().SetLifecycleHandler(nullptr);
      desktop().SetLifecycleAlarm(nullptr);
      desktop().Detach(rt);
    }
  }
  void App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  int DiskLevel() { return LevelOnDisk(store.Path()).value_or(-1); }

  std::vector<bool> pauses;
  std::optional<bool> devicePaused;
  Runtime rt;
  test::TempDir dir{"wb-lifecycle"};
  PrefsStore store;
  AppLifecycle lifecycle{rt, store};
};

TEST_F(LifecycleTest, TheBackgroundPausesSilencesStopsFramesAndSavesAndTheForegroundResumes) {
  store.SetInt("Level", 7);  // written this frame: not yet handed to the writer
  App(SDL_APP_WILLENTERBACKGROUND);
  ASSERT_TRUE(desktop().PumpEvents(rt));
  EXPECT_EQ(DiskLevel(), 7) << "a phone may kill the app now: the write must already be on the disk";
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(pauses, std::vector<bool>{true});
  EXPECT_TRUE(AudioService::Get().paused());
  EXPECT_EQ(devicePaused, true);
  EXPECT_TRUE(desktop().suspended()) << "the front-end runs no frames";
  EXPECT_TRUE(lifecycle.inBackground());

  // The pause hook may store something of its own as the app goes; did-enter-background saves it.
  store.SetInt("Level", 8);
  App(SDL_APP_DIDENTERBACKGROUND);
  App(SDL_APP_WILLENTERFOREGROUND);
  ASSERT_TRUE(desktop().PumpEvents(rt));
  EXPECT_EQ(DiskLevel(), 8);
  EXPECT_EQ(pauses, std::vector<bool>{true}) << "one pause for one trip to the background";
  EXPECT_TRUE(desktop().suspended());

  App(SDL_APP_DIDENTERFOREGROUND);
  ASSERT_TRUE(desktop().PumpEvents(rt));
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(AudioService::Get().paused());
  EXPECT_EQ(devicePaused, false);
  EXPECT_FALSE(desktop().suspended());
  EXPECT_FALSE(lifecycle.inBackground());
}

// On a phone the system raises the event on its own thread and may freeze the main thread in its
// next poll, then kill the app. Every frame the main loop has finished is on the disk by the time
// the system gets its event back, even with the writer busy on a large earlier batch; the pause
// itself waits for the main thread.
TEST_F(LifecycleTest, EveryFinishedFrameIsOnTheDiskBeforeTheSystemsThreadGetsItsEventBack) {
  for (int i = 0; i < 24; ++i) store.SetString("Bulk" + std::to_string(i), std::string((1 << 20) - 1, 'x'));
  store.CommitFrame();
  store.SetInt("Level", 9);
  store.CommitFrame();  // queued behind the bulk, which the writer is still putting on the disk
  std::thread system([] {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
  });
  system.join();
  EXPECT_EQ(DiskLevel(), 9);
  EXPECT_TRUE(pauses.empty()) << "the main thread has not polled yet";
  ASSERT_TRUE(desktop().PumpEvents(rt));
  EXPECT_EQ(pauses, std::vector<bool>{true});
  EXPECT_TRUE(desktop().suspended());
}

TEST_F(LifecycleTest, LowMemoryAndTerminatingMakeTheWritesDurableAndTerminatingEndsTheLoop) {
  store.SetInt("Level", 3);
  App(SDL_APP_LOWMEMORY);
  ASSERT_TRUE(desktop().PumpEvents(rt));
  EXPECT_EQ(DiskLevel(), 3);
  EXPECT_TRUE(pauses.empty()) << "low memory alone does not pause the game";

  store.SetInt("Level", 4);
  App(SDL_APP_TERMINATING);
  EXPECT_FALSE(desktop().PumpEvents(rt)) << "the loop ends as when the window closes";
  EXPECT_EQ(DiskLevel(), 4);
  EXPECT_EQ(pauses, std::vector<bool>{true});
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_TRUE(lifecycle.terminating());
}

}  // namespace
}  // namespace wb::testing_desktop
