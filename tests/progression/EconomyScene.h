#pragma once
// The gameplay scene as the game builds it, loaded at a chosen level with a chosen balance and
// stopped in the main menu, for the tests of the upgrade bar, the bows and the video rewards.

#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "core/GameKeys.h"
#include "interface/UIManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "progression/UpgradesManager.h"
#include "services/AdsManager.h"

namespace wb {

struct EconomyScene : ::testing::Test {
  Runtime rt;
  PrefsStore store;

  EconomyScene() {
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    RegisterGame(rt);
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    rt.Frames(40);  // the publisher is ready
    AdMediation::Get().SetRewardOnHelperThread(false);
    rt.LoadSceneImmediately("GamePlay");  // the first start migrates the fresh store
    rt.Frame();
  }
  ~EconomyScene() override {
    Log::SetQuiet(false);
    PrefsStore::SetCurrent(nullptr);
  }

  // A gameplay load at this level (won levels alike) with this stored balance, after its first frame.
  void Load(int level, int coins) {
    store.SetInt("Level", level);
    store.SetInt("LevelsIndex", level);
    store.SetInt("LevelWin", level);
    store.SetInt("Coins", coins);
    rt.LoadSceneImmediately("GamePlay");
    rt.Frame();
    ASSERT_TRUE(UpgradesManager::instance);
  }
  UIManager& Ui() { return *UIManager::instance; }
  UpgradesManager& Um() { return *UpgradesManager::instance; }
  GameKeys& Keys() { return *GameKeys::instance; }
  int Coins() { return store.GetInt("Coins", 0); }
  UIManager::UpgradeButtonsInfo& Track(int track) { return Ui().upgradesbtns[size_t(track - 1)]; }
  GameObject& TrackButton(int track) { return Track(track).UpgradeButton->gameObject(); }
  void Press(int track) {
    Track(track).UpgradeButton->Press();
    rt.Frame();
  }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
};

}  // namespace wb
