#pragma once
// The real game in the test's window, as the app runs it: a progress store in a fresh data
// directory, a seeded runtime with the game's scenes, frames pumped through the window's events
// and drawn. Tests drive it as a player would (taps and drags on the scripted input) and look
// at what was drawn. Any error the game logs fails the test unless it was declared with log.Expect.

#include <memory>
#include <string>

#include "content/Game.h"
#include "core/GameManager.h"
#include "fixtures/LogWatch.h"
#include "fixtures/TempDir.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "platform/desktop/Desktop.h"

namespace wb::testing_desktop {

class GameSession {
 public:
  // A store already migrated, at this level (1-based) and catalogue index.
  GameSession(Desktop& desktop, int level, int levelsIndex, int seed = 3) : desktop_(desktop) {
    store_.Open(dir_.str());
    PrefsStore::SetCurrent(&store_);
    for (int n = 1; n <= 5; ++n) store_.SetInt("GameVersion" + std::to_string(n), 1);
    store_.SetInt("Level", level);
    store_.SetInt("LevelsIndex", levelsIndex);
    store_.CommitFrame();
    Random::InitState(seed);
    rt_ = std::make_unique<Runtime>();
    rt_->Service<ServiceContext>().SetDataDir(dir_.str());
    std::string start = RegisterGame(*rt_);
    rt_->LoadSceneImmediately(start);
  }
  ~GameSession() {
    desktop_.Detach(*rt_);
    rt_.reset();
    PrefsStore::SetCurrent(nullptr);
    store_.Close();
  }

  Runtime& rt() { return *rt_; }
  GameManager* game() { return GameManager::instance.get(); }
  ScriptedInput& input() { return rt_->Service<InputService>().script(); }

  // One frame as the app runs it; drawn when asked (drawing every frame is slow in software).
  void Frame(bool draw = false) {
    desktop_.PumpEvents(*rt_);
    rt_->Frame();
    store_.CommitFrame();
    if (draw) desktop_.DrawFrame(*rt_);
  }
  void Seconds(float s) {
    for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) Frame();
  }
  // Frames until the gameplay scene waits in the main menu; false after `limit` seconds.
  bool UntilMainMenu(float limit = 10) {
    for (int i = 0; i < int(limit * 60); ++i) {
      Frame();
      if (rt_->activeScene().name() == "GamePlay" && game() && game()->gamestate == GameManager::GameState::MainMenu)
        return true;
    }
    return false;
  }
  bool UntilState(GameManager::GameState state, float limit) {
    for (int i = 0; i < int(limit * 60); ++i) {
      Frame();
      if (game() && game()->gamestate == state) return true;
    }
    return false;
  }
  Vector2 ScreenCentre() const { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

  test::LogWatch log;  // declared before the runtime, so it also sees what tearing it down logs

 private:
  Desktop& desktop_;
  test::TempDir dir_{"wb-screens"};
  PrefsStore store_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace wb::testing_desktop
