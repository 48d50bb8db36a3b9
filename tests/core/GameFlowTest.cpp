// The gameplay scene as the game builds it, driven through one level at a time: play, the two
// end sequences, the stored counters and the reload that follows.

#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "fixtures/GameScene.h"
#include "interface/SettingManager.h"
#include "interface/UIManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "platform/services/ServiceCall.h"
#include "services/AdsManager.h"

using namespace wb;
using State = GameManager::GameState;

namespace {
// Adds two helpers to the shared scene fixture: Play loads a level and stops in the main menu, and
// FollowReload runs on from an end screen until the next load is live. A test usually calls Play,
// then GameStart, then brings about an ending.
struct GameFlowTest : test::GameSceneTest {
  // A gameplay load at this level, stopped in the main menu after its first frame.
  void Play(int level, int index = -1) {
    // A fatal assertion returns from the function it stands in, which must therefore be void. It
    // ends this helper, not the test that called it.
    ASSERT_TRUE(GameScene::Play(level, index)) << "a level is placed";
    ASSERT_TRUE(GameManager::instance);
  }
  GameCurrencyHandler& Wallet() { return *GameCurrencyHandler::instance; }
  // Runs frames until a fresh gameplay load is live; returns the scenes passed through, e.g.
  // "GamePlay>LoadingScene>GamePlay".
  std::string FollowReload() {
    std::string path = rt.activeScene().name();
    // The old manager is kept just for its address: a reload is over once instance holds a
    // different one. The scene name would not do, since a reload can lead from GamePlay to
    // GamePlay.
    GameManager* before = GameManager::instance;
    for (int i = 0; i < 600; ++i) {
      rt.Frame();
      const std::string& name = rt.activeScene().name();
      size_t cut = path.rfind('>');
      // Compares the last name in the path with the current scene, so a scene that lasts many
      // frames is added once. For "GamePlay>LoadingScene" the cut is at 8 and the last name starts
      // at 9; without a '>' the whole path is the name.
      if (path.substr(cut == std::string::npos ? 0 : cut + 1) != name) path += ">" + name;
      if (GameManager::instance && GameManager::instance.get() != before) return path;
    }
    // After 600 frames without a new manager the marker makes the caller's comparison fail and
    // shows how far the load got.
    return path + ">(stuck)";
  }
};
}  // namespace

TEST_F(GameFlowTest, ASceneLoadWaitsInTheMainMenuUntilTheTap) {
  Play(3);
  EXPECT_EQ(Gm().gamestate, State::MainMenu);
  EXPECT_TRUE(Shown(Ui().MainMenuDialogue));
  EXPECT_FALSE(Shown(Ui().GamePlayDialogue));
  EXPECT_FALSE(Shown(Gm().secondcam));

  // A tap on a button is the button's; a tap anywhere else starts play.
  ASSERT_EQ(UiSystem::Get().Press("MainMenuSkinSelectionButton"), "");
  rt.Frames(3);
  EXPECT_TRUE(Shown(Ui().BowSkinSelectionDialogue));
  EXPECT_EQ(Gm().gamestate, State::SkinSelection);
  ASSERT_EQ(UiSystem::Get().Press("BowSkinSelectionCloseBtn"), "");
  rt.Frames(3);
  EXPECT_EQ(Gm().gamestate, State::MainMenu);
  // This tap goes through the input script at a screen position, unlike Press, which names a
  // button. It has to land where no button takes it.
  InputService::Get().script().Tap({360, 700});
  rt.Frames(3);
  EXPECT_EQ(Gm().gamestate, State::GamePlay);
  EXPECT_FALSE(Shown(Ui().MainMenuDialogue));
  EXPECT_TRUE(Shown(Ui().GamePlayDialogue));
  EXPECT_TRUE(Shown(Gm().secondcam));
  EXPECT_EQ(Gm().MyCanvas->renderMode, RenderMode::ScreenSpaceOverlay);
  auto progress = ServiceContext::Get().Calls("analytics");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().args["name"], "levelStart_3");
}

TEST_F(GameFlowTest, LosingTakesBackHeadShotCoinsAndPaysHalfTheReward) {
  Play(5);
  Wallet().Coins = Wallet().CurrentCoins = 0;
  Gm().GameStart();
  Wallet().AddToCoins(13);  // 3 head shots and 10 other coins
  Level()->HeadShotCointCount = 3;
  Level()->gateAreaDetector->HitOnDoor(1000, nullptr);  // the gate bursts: game over 0.2 s later
  Seconds(0.5f);
  EXPECT_EQ(Gm().gamestate, State::GameOver);
  // Of the 13 coins, 10 remain once the 3 for head shots are taken back. The full reward for level
  // 5 is 3 x 5 + 9 = 24, so half of it brings the balance to 10 + 12 = 22.
  EXPECT_EQ(Wallet().Coins, 22) << "-3, then +12 (half of 24)";
  EXPECT_EQ(store.GetInt("Coins"), 22);
  EXPECT_TRUE(Shown(Ui().GameOverDialogue));
  EXPECT_FALSE(Shown(Ui().GamePlayDoorHealthBarParent)) << "no gate bar over the end screen";
  EXPECT_EQ(Gm().MyCanvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(Ui().GameOverRetryButton->transform().localScale().x, 0);
  EXPECT_EQ(store.GetInt("GameOverConsecutiveCount"), 1);
  EXPECT_EQ(ServiceContext::Get().Calls("analytics").back().args["name"], "gameover_5");
  Seconds(1.1f);
  EXPECT_EQ(TextOf(Ui().GameOverCoinText), "22");
  // By now 4.1 s have passed since the hit, which is more than the 0.2 s delay and the button's 3
  // s together.
  Seconds(2.5f);
  EXPECT_NEAR(Ui().GameOverRetryButton->transform().localScale().x, 1, 1e-4) << "the retry button pops in after 3 s";

  // A level complete that arrives after the loss changes nothing.
  Gm().LevelComplete(0);
  Seconds(0.2f);
  EXPECT_EQ(Gm().gamestate, State::GameOver);

  ASSERT_EQ(UiSystem::Get().Press("GameOverRetryButton"), "");
  EXPECT_EQ(FollowReload(), "GamePlay>LoadingScene>GamePlay");
  EXPECT_EQ(store.GetInt("Level"), 5) << "a retry plays the same level";
}

TEST_F(GameFlowTest, ATimedLevelNeverEndsInGameOver) {
  Play(4);
  // Turns an ordinary level into a timed one. This must come before GameStart, which is what sets
  // the timer going.
  Level()->ShowTimer = true;
  Level()->TimerValue = 2;
  Gm().GameStart();
  EXPECT_TRUE(Level()->timerOn);
  EXPECT_TRUE(Ui().GamePlayTimerText->gameObject().activeInHierarchy());
  // Asks for a loss 0.2 s from now. The check a second later comes well after that delay but
  // before the 2 s timer ends, so the request must have been ignored.
  Gm().GameOver(0.2f);
  Seconds(1);
  EXPECT_EQ(Gm().gamestate, State::GamePlay);
  EXPECT_FALSE(Shown(Ui().GameOverDialogue));
  Seconds(1.5f);
  EXPECT_EQ(Gm().gamestate, State::LevelComplete) << "the level ends when its timer runs out";

  // The level is over: attackers still at the gate strike the air, the bar stays off under the
  // end screens, even after a trip to the settings.
  GateAreaDetector& gate = *Level()->gateAreaDetector;
  // The life is read after the level has ended, so the 50 blows that follow must leave exactly
  // this value.
  const float life = gate.life;
  for (int i = 0; i < 50; ++i) gate.HitOnDoor(1, nullptr);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(gate.life, life);
  EXPECT_FALSE(gate.End);
  EXPECT_FALSE(Shown(Ui().GamePlayDoorHealthBarParent));
  SettingManager::instance->OpenSettingDialogue();
  SettingManager::instance->CloseSettingDialogue();
  EXPECT_FALSE(Shown(Ui().GamePlayDoorHealthBarParent));
  EXPECT_EQ(Gm().gamestate, State::LevelComplete);
}

TEST_F(GameFlowTest, WinningPaysTheRewardAndShowsTheScoreScreen) {
  Play(5);
  Wallet().Coins = 100;
  // These 7 coins already lie within the 100. The win therefore adds 24 to the balance, making
  // 124, while the level's own takings are 7 + 24 = 31 and the doubled offer reads 2 x 31 = 62.
  Wallet().CurrentCoins = 7;
  Wallet().SaveCoins();
  Gm().GameStart();
  // The counters are set by hand. The loop below reports deaths without raising KillCount, so the
  // score screen must show 9 however many enemies the level has.
  Level()->KillCount = 9;
  Level()->HeadShotCount = 4;
  Level()->HeadShotCointCount = 4;
  for (int i = 0; i < Level()->totalEnemiesToKill; ++i) Level()->EnemyDeadCheckLevelComplete();
  // The two waits stand on either side of the 1 s delay: at 0.9 s play goes on, at 1.1 s the level
  // is complete.
  Seconds(0.9f);
  EXPECT_EQ(Gm().gamestate, State::GamePlay) << "level complete waits 1 s";
  Seconds(0.2f);
  EXPECT_EQ(Gm().gamestate, State::LevelComplete);
  EXPECT_EQ(Gm().totalCoinsCollect, 7 + 24);
  EXPECT_EQ(Gm().precoins, 100);
  EXPECT_EQ(store.GetInt("Coins"), 124);
  EXPECT_EQ(store.GetInt("GameOverConsecutiveCount"), 0);
  // The bow progression comes first; closing it leads on to the score screen.
  EXPECT_TRUE(Shown(Ui().BowProgressionDialogue));
  EXPECT_EQ(TextOf(Ui().BowProgressionBowPercentageText), "%10");
  ASSERT_EQ(UiSystem::Get().Press("BowProgressionCloseButton"), "");
  EXPECT_TRUE(Shown(Ui().LevelCompleteDialogue));
  EXPECT_EQ(TextOf(Ui().LevelCompleteLevelClearText), "LEVEL 5");
  EXPECT_EQ(TextOf(Ui().LevelCompleteHeadShotCoinCountText), "+4");
  EXPECT_FALSE(Shown(Ui().TouchControlsCanvasParent));
  EXPECT_EQ(Ui().GobalCoinsParentCanvas->sortingOrder, 1000);
  Seconds(1.6f);
  EXPECT_EQ(TextOf(Ui().LevelCompleteKillCountText), "9");
  EXPECT_EQ(TextOf(Ui().LevelCompleteHeadShotCountText), "4");
  EXPECT_EQ(TextOf(Ui().LevelCompleteCoinText), "31");
  EXPECT_EQ(TextOf(Ui().CoinText), "124");
  EXPECT_EQ(TextOf(Ui().LevelCompleteDoubleCoinText), "+62");
  EXPECT_TRUE(Shown(Ui().LevelCompleteHeadCoinsTextParent));
  EXPECT_FALSE(Shown(Ui().LevelCompleteBonusLevelCoinsTextParent));
  EXPECT_EQ(ServiceContext::Get().Calls("analytics").back().args["name"], "levelcomplete_5");
  Seconds(2.5f);
  EXPECT_NEAR(Ui().LevelCompleteNextBtn->transform().localScale().x, 1, 1e-4);

  Gm().GameOver(0);  // a loss after the win changes nothing
  Seconds(0.1f);
  EXPECT_EQ(Gm().gamestate, State::LevelComplete);

  ASSERT_EQ(UiSystem::Get().Press("LevelCompleteNextBtn"), "");
  // No frame runs between the two presses, so the second arrives before the scene has changed.
  // Level must still go from 5 to 6 and not to 7.
  ASSERT_EQ(UiSystem::Get().Press("LevelCompleteNextBtn"), "") << "a second press is harmless";
  EXPECT_EQ(FollowReload(), "GamePlay>LoadingScene>GamePlay");
  EXPECT_EQ(store.GetInt("Level"), 6) << "advanced once";
  EXPECT_EQ(store.GetInt("LevelsIndex"), 6);
  EXPECT_EQ(store.GetInt("LevelWin"), 2);
}

// LevelRewardPaid remembers the level whose reward has been paid. Level 5 pays 24 the first time,
// taking 100 to 124. Its replay pays just the 3 coins collected, making 127, and level 6 then pays
// 3 x 6 + 9 = 27.
TEST_F(GameFlowTest, AWinLeftOnTheScoreScreenAndWonAgainPaysItsRewardOnce) {
  // Reports every death at once and waits past the 1 s delay. The assertion inside leaves the
  // lambda, not the test.
  auto win = [&] {
    Gm().GameStart();
    for (int i = 0; i < Level()->totalEnemiesToKill; ++i) Level()->EnemyDeadCheckLevelComplete();
    Seconds(1.2f);
    ASSERT_EQ(Gm().gamestate, State::LevelComplete);
  };
  Play(5);
  Wallet().Coins = 100;
  Wallet().SaveCoins();
  win();
  EXPECT_EQ(store.GetInt("Coins"), 124);  // 3 x 5 + 9
  EXPECT_EQ(store.GetInt("LevelRewardPaid"), 5);
  // The player quits on the score screen: the level did not advance, and the next start plays it.
  Play(5);
  Wallet().AddToCoins(3);  // what the replay itself collects is still paid
  win();
  EXPECT_EQ(Gm().totalCoinsCollect, 3);
  EXPECT_EQ(store.GetInt("Coins"), 127);
  ASSERT_EQ(UiSystem::Get().Press("BowProgressionCloseButton"), "");
  Seconds(4.5f);
  ASSERT_EQ(UiSystem::Get().Press("LevelCompleteNextBtn"), "");
  FollowReload();
  EXPECT_EQ(store.GetInt("Level"), 6);
  Play(6);
  win();
  EXPECT_EQ(store.GetInt("Coins"), 127 + 27);  // the next level pays again
}

TEST_F(GameFlowTest, TheFirstLevelGoesStraightToTheSecondWhenTheRemoteValueSaysSo) {
  struct Case {
    int remote;  // -1: not in the remote configuration
    bool direct;
  };
  // The case without a remote value has to come first, because nothing in the loop removes the
  // value once it is set.
  for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.remote);
    if (c.remote >= 0) PublishingService::Get().SetRemoteValue("NewWayOfFirstLevel", c.remote);
    // Set back to 1 in each round, since a round that goes straight on raises it to 2.
    store.SetInt("LevelWin", 1);
    Play(1);
    Gm().GameStart();
    Gm().LevelComplete(0);
    rt.Frame();
    EXPECT_EQ(Shown(Ui().BowProgressionDialogue), !c.direct) << "the bow progression, then the score screen";
    if (!c.direct) {
      // This round stops at the planned route; the reload itself would wait for the score screen.
      EXPECT_EQ(Gm().ReLoadScene, "LoadingScene");
      continue;
    }
    // The path holds a single name because GamePlay is loaded again directly; the new manager is
    // what shows that a reload took place.
    EXPECT_EQ(FollowReload(), "GamePlay") << "no loading scene in between";
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(store.GetInt("LevelsIndex"), 2);
    EXPECT_EQ(store.GetInt("LevelWin"), 2);
  }
}

TEST_F(GameFlowTest, DoubleCoinsPaysTheLevelsCoinsAgainAndMovesOnTwoSecondsLater) {
  Play(7);
  Gm().GameStart();
  Wallet().CurrentCoins = 0;
  Wallet().AddToCoins(0);
  // Read before the win, so the final balance must lie two payments higher: 30 for the win and 30
  // for the video, 60 in all.
  int before = store.GetInt("Coins");
  Gm().LevelComplete(0);
  Seconds(1);
  ASSERT_EQ(UiSystem::Get().Press("BowProgressionCloseButton"), "");
  const int T = Gm().totalCoinsCollect;
  ASSERT_EQ(T, 30);  // 3 × 7 + 9
  ASSERT_EQ(UiSystem::Get().Press("LevelCompleteDoubleCoinButton"), "");
  rt.Frame();
  ASSERT_TRUE(AdMediation::Get().panel().showing);
  EXPECT_EQ(AdMediation::Get().panel().placement, "End_Level_Winnings");
  // Answers the open video panel as watched; the second payment depends on this answer.
  AdMediation::Get().AnswerVideo(true);
  Seconds(0.1f);
  EXPECT_EQ(store.GetInt("Coins"), before + 2 * T);
  EXPECT_FALSE(Shown(Ui().LevelCompleteDoubleCoinButton));
  // This makes 1.9 s since the answer, just short of the 2 s after which the game moves on by
  // itself.
  Seconds(1.8f);
  EXPECT_EQ(rt.activeScene().name(), "GamePlay") << "not yet";
  EXPECT_EQ(store.GetInt("Level"), 7);
  EXPECT_EQ(FollowReload(), "GamePlay>LoadingScene>GamePlay") << "on its own, without a press";
  EXPECT_EQ(store.GetInt("Level"), 8);
}

TEST_F(GameFlowTest, SkippingALostLevelCountsItAsPassedWithoutTheReward) {
  Play(9);
  Gm().GameStart();
  Gm().GameOver(0);
  Seconds(0.2f);
  // Read after the loss, so whatever the loss paid is already included and the skip has to add
  // nothing to it.
  int coins = store.GetInt("Coins");
  ASSERT_EQ(UiSystem::Get().Press("GameOverSkipLevelBtn"), "");
  rt.Frame();
  EXPECT_EQ(AdMediation::Get().panel().placement, "Skip_Level");
  AdMediation::Get().AnswerVideo(true);
  EXPECT_EQ(FollowReload(), "GamePlay>LoadingScene>GamePlay");
  EXPECT_EQ(store.GetInt("Level"), 10);
  EXPECT_EQ(store.GetInt("Coins"), coins);
}

TEST_F(GameFlowTest, LeavingTheLastLevelOfTheListWrapsAndReshufflesIt) {
  // level "Level", "LevelsIndex" before -> "LevelsIndex" after, reshuffled
  struct Case { int level, index, after; bool reshuffled; };
  // This load serves to read the number of levels, from which the cases below are built.
  Play(1);
  const int N = int(LevelManager::instance->Levels.size());
  ASSERT_GE(N, 3);
  // Level keeps counting up while LevelsIndex runs from 1 to N. With N = 30, level 60 at index 30
  // leads to level 61 at index 1 with a new order, while level 33 at index 3 leads to level 34 at
  // index 4 and keeps the order.
  for (Case c : {Case{N, N, 1, true}, Case{N - 1, N - 1, N, false}, Case{2 * N, N, 1, true}, Case{N + 3, 3, 4, false}}) {
    SCOPED_TRACE(c.level);
    Play(c.level, c.index);
    // Set to 1 so that the 0 expected afterwards proves a reset.
    store.SetInt("BonusLevelRepeat", 1);
    int win = store.GetInt("LevelWin");
    const std::string order = "{\"order\":[" + std::string("0") + "]}";
    // Written after Play, so a change can come only from the call below and not from the scene
    // load. Comparing the strings is enough to tell whether a reshuffle happened.
    store.SetString("LevelsRandomizationOrder", order);  // a reshuffle rewrites it
    Gm().NextLevelIteration();
    EXPECT_EQ(store.GetInt("Level"), c.level + 1);
    EXPECT_EQ(store.GetInt("LevelsIndex"), c.after);
    EXPECT_EQ(store.GetInt("LevelWin"), win + 1);
    EXPECT_EQ(store.GetInt("BonusLevelRepeat"), 0);
    EXPECT_EQ(store.GetString("LevelsRandomizationOrder") != order, c.reshuffled);
  }
}
