// The main menu's dialogues in the gameplay scene as the game builds it: the bonus-level offer,
// the settings and what a tap on an open dialogue does.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/Game.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "interface/UIManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Product.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "platform/services/ServiceCall.h"
#include "services/AdsManager.h"

using namespace wb;
using State = GameManager::GameState;

namespace {
// Each test gets its own runtime and an empty store, so no progress leaks between tests. Within
// one test the store outlives every scene load, which is how the tests check what is remembered.
struct MenuDialoguesTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;

  MenuDialoguesTest() {
    // The store must be current before the game is registered and its scene loaded, because that
    // first load writes its migrated values there.
    PrefsStore::SetCurrent(&store);
    Log::SetQuiet(true);
    Log::ClearRecent();
    RegisterGame(rt);
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    rt.Frames(40);  // the publisher is ready
    rt.LoadSceneImmediately("GamePlay");  // the first start migrates the fresh store
    rt.Frame();
  }
  // An error logged at any point in a test fails it here, even when its own checks passed. The
  // body runs before the members are destroyed, so the current store is cleared while `store`
  // still exists.
  ~MenuDialoguesTest() override {
    EXPECT_EQ(Log::ErrorCount(), 0) << Log::Recent();
    Log::SetQuiet(false);
    PrefsStore::SetCurrent(nullptr);
  }

  // A gameplay load at this level, run for `seconds` in the main menu.
  void Load(int level, float seconds = 2) {
    // The keys are written before the load so that the new scene starts from them. Other keys,
    // such as BonusLevelRepeat, keep what the test or an earlier load left in them.
    store.SetInt("Level", level);
    store.SetInt("LevelsIndex", level);
    store.SetInt("LevelWin", level);
    rt.LoadSceneImmediately("GamePlay");
    Seconds(seconds);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(GameManager::instance);
  }
  GameManager& Gm() { return *GameManager::instance; }
  UIManager& Ui() { return *UIManager::instance; }
  // An active object under an inactive parent counts as hidden, and so does an empty reference.
  bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
  // Adding a half rounds to the nearest frame at 60 a second: 0.5 s gives int(30.5), 30 frames,
  // and float error cannot drop one.
  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  bool PlayingBonus() { return LevelManager::instance && LevelManager::instance->PlayingBonusLevel; }
  // Runs frames until a fresh gameplay load is live, then a few more.
  bool FollowReload() {
    // The old manager's address is taken at the call, so call this right after the action that
    // triggers the reload; a reload already finished would go unseen. The old pointer is only
    // compared, never followed. After 600 frames, ten seconds, it gives up and returns false.
    GameManager* before = GameManager::instance;
    for (int i = 0; i < 600; ++i) {
      rt.Frame();
      if (GameManager::instance && GameManager::instance.get() != before) {
        Seconds(2);
        return true;
      }
    }
    return false;
  }
  void TapEmptyScreen() {
    InputService::Get().script().Tap({30, 300});  // clear of every button
    rt.Frames(3);
  }
};
}  // namespace

TEST_F(MenuDialoguesTest, TheBonusOfferAppearsAtEveryFifthLevelFromSixOn) {
  // level -> offered, free (no video sign, no way to decline)
  struct Case { int level; bool offered, free; } const cases[] = {
      {1, false, false}, {2, false, false}, {5, false, false}, {6, true, true},
      {7, false, false}, {11, true, false}, {16, true, false}, {21, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The default two seconds matter here: a paid offer's decline button is still hidden after
    // half a second, so a shorter run would miss it.
    Load(c.level);
    EXPECT_EQ(Shown(Ui().BonusLevelDialogue), c.offered);
    if (!c.offered) continue;
    EXPECT_EQ(Shown(Ui().BonusLevelNoThanksBtn), !c.free);
    EXPECT_EQ(Shown(&Ui().BonusLevelPlayBonusLevelAdIconImage->gameObject()), !c.free);
  }
  // A declined offer stays away on retries of the same level.
  store.SetInt("BonusLevelRepeat", 1);
  Load(11);
  EXPECT_FALSE(Shown(Ui().BonusLevelDialogue));
}

TEST_F(MenuDialoguesTest, TheDeclineButtonOfAPaidOfferGrowsInAfterAMoment) {
  // The checks fall at 0.5 s, 1.7 s and 2.3 s after the load: button hidden, shown but still below
  // full size, then at full size.
  Load(11, 0.5f);
  EXPECT_TRUE(Shown(Ui().BonusLevelDialogue));
  EXPECT_FALSE(Shown(Ui().BonusLevelNoThanksBtn));
  Seconds(1.2f);
  ASSERT_TRUE(Shown(Ui().BonusLevelNoThanksBtn));
  EXPECT_LT(Ui().BonusLevelNoThanksBtn->transform().localScale().x, 1);
  Seconds(0.6f);
  EXPECT_NEAR(Ui().BonusLevelNoThanksBtn->transform().localScale().x, 1, 1e-4);
}

TEST_F(MenuDialoguesTest, TheFreeOfferPlaysABonusLevelThenTheWaitingLevel) {
  Load(6);
  ASSERT_EQ(UiSystem::Get().Press("BonusLevelPlayBonusLevelBtn"), "");
  ASSERT_TRUE(FollowReload());
  EXPECT_TRUE(PlayingBonus());
  EXPECT_FALSE(Shown(Ui().BonusLevelDialogue)) << "no offer inside a bonus level";
  // The bonus level runs beside normal progress: both level keys stay at 6 while it is played.
  EXPECT_EQ(store.GetInt("Level"), 6);
  EXPECT_EQ(store.GetInt("LevelsIndex"), 6);

  Gm().GameStart();
  Gm().LevelComplete(0);
  // The bow progression dialogue can come up before the score screen, so it is closed whenever it
  // shows. The wait ends as soon as the score screen appears, or after 720 frames.
  for (int i = 0; i < 60 * 12 && !Shown(Ui().LevelCompleteDialogue); ++i) {
    rt.Frame();
    if (Shown(Ui().BowProgressionDialogue)) UiSystem::Get().Press("BowProgressionCloseButton");
  }
  ASSERT_TRUE(Shown(Ui().LevelCompleteDialogue));
  // The score screen and the analytics name the bonus level that was played, as its start did.
  EXPECT_EQ(Ui().LevelCompleteLevelClearText->text, "BONUS LEVEL 1");
  std::vector<std::string> progress;
  // Calls without a "name" argument are skipped, since reading one from them would not give a
  // string.
  for (const auto& call : ServiceContext::Get().Calls("analytics"))
    if (call.args.contains("name")) progress.push_back(call.args["name"].get<std::string>());
  EXPECT_NE(std::find(progress.begin(), progress.end(), "BonuslevelStart_1"), progress.end());
  EXPECT_NE(std::find(progress.begin(), progress.end(), "Bonuslevelcomplete_1"), progress.end());
  Seconds(4);
  ASSERT_EQ(UiSystem::Get().Press("LevelCompleteNextBtn"), "");
  ASSERT_TRUE(FollowReload());
  EXPECT_FALSE(PlayingBonus());
  EXPECT_EQ(store.GetInt("Level"), 6) << "the normal level that was waiting";
  // The bonus counter has moved from 1, the number in the title and events above, to 2, while the
  // normal level has not advanced.
  EXPECT_EQ(store.GetInt("BonusLevel"), 2);
  EXPECT_FALSE(Shown(Ui().BonusLevelDialogue)) << "and no second offer for it";
}

TEST_F(MenuDialoguesTest, APaidOfferNeedsAVideoAndCanBeDeclined) {
  Load(11);
  // Three answers to the same offer follow: no video to show, a video closed early, and a decline.
  // The first two must leave the offer open, or the later presses would have nothing to act on.
  AdMediation::Get().SetAdsAvailable(false);
  ASSERT_EQ(UiSystem::Get().Press("BonusLevelPlayBonusLevelBtn"), "");
  rt.Frame();
  EXPECT_EQ(Notice::Get().current().value_or(""), "Video not available");
  EXPECT_EQ(store.GetInt("IsBonusLevel"), 0);

  AdMediation::Get().SetAdsAvailable(true);
  ASSERT_EQ(UiSystem::Get().Press("BonusLevelPlayBonusLevelBtn"), "");
  rt.Frame();
  ASSERT_TRUE(AdMediation::Get().panel().showing);
  EXPECT_EQ(AdMediation::Get().panel().placement, "Bonus_Level");
  AdMediation::Get().AnswerVideo(false);  // closed before the end: no bonus level
  Seconds(0.5f);
  EXPECT_EQ(store.GetInt("IsBonusLevel"), 0);

  ASSERT_EQ(UiSystem::Get().Press("BonusLevelNoThanksBtn"), "");
  rt.Frame();
  EXPECT_FALSE(Shown(Ui().BonusLevelDialogue));
  // This stored mark is what keeps the offer away when level 11 is loaded again below.
  EXPECT_EQ(store.GetInt("BonusLevelRepeat"), 1);
  EXPECT_EQ(Gm().gamestate, State::MainMenu);

  Load(11);
  ASSERT_TRUE(!Shown(Ui().BonusLevelDialogue));
  store.SetInt("BonusLevelRepeat", 0);  // as after leaving level 11 with Next
  Load(16);
  ASSERT_EQ(UiSystem::Get().Press("BonusLevelPlayBonusLevelBtn"), "");
  rt.Frame();
  AdMediation::Get().AnswerVideo(true);
  ASSERT_TRUE(FollowReload());
  EXPECT_TRUE(PlayingBonus());
  EXPECT_EQ(store.GetInt("Level"), 16);
}

TEST_F(MenuDialoguesTest, TheSwitchesAreStoredAndShownAcrossLoads) {
  // Level 4 brings no bonus offer, so the menu's own buttons are in reach.
  Load(4);
  ASSERT_EQ(UiSystem::Get().Press("SettingButton"), "");
  rt.Frame();
  EXPECT_TRUE(Shown(Ui().SettingDialogue));
  EXPECT_FALSE(Shown(Ui().MainMenuDialogue));
  EXPECT_FALSE(Shown(Ui().CrossPromoCanvasParent));
  EXPECT_FALSE(Shown(Ui().SettingDataSettingButton)) << "a control with nothing behind it is not shown";
  ASSERT_EQ(UiSystem::Get().Press("SettingSound"), "");
  ASSERT_EQ(UiSystem::Get().Press("SettingVibration"), "");
  rt.Frame();
  EXPECT_EQ(store.GetInt("SoundAllow"), 0);
  EXPECT_EQ(store.GetInt("HepticVibrationAllow"), 0);
  EXPECT_EQ(Ui().SettingSoundImage->sprite.name, Ui().SettingSoundOffSprite.name);
  EXPECT_EQ(Ui().SettingVibrationImage->sprite.name, Ui().SettingVibrationOffSprite.name);

  ASSERT_EQ(UiSystem::Get().Press("SettingPrivacyPolicyButton"), "");
  rt.Frame();
  // Stops the test on an empty list, where back() would be undefined.
  ASSERT_FALSE(UrlOpener::Get().opened().empty());
  EXPECT_EQ(UrlOpener::Get().opened().back(), Product::Get().privacyUrl);

  ASSERT_EQ(UiSystem::Get().Press("SettingCloseButton"), "");
  rt.Frame();
  EXPECT_FALSE(Shown(Ui().SettingDialogue));
  EXPECT_TRUE(Shown(Ui().MainMenuDialogue));

  // The new scene has to take its pictures from the store, which shows that the off state was
  // saved and not just drawn.
  Load(4);
  EXPECT_EQ(Ui().SettingSoundImage->sprite.name, Ui().SettingSoundOffSprite.name);
  EXPECT_EQ(Ui().SettingVibrationImage->sprite.name, Ui().SettingVibrationOffSprite.name);
  // Written after the load, so the press must read the store afresh: 7 counts as on and becomes 0,
  // and the next press makes it 1. A remembered "off" would have given 1 at the first press.
  // Vibration is still 0 from before, so its single press turns it on.
  store.SetInt("SoundAllow", 7);  // any other value is on, and flips to off
  ASSERT_EQ(UiSystem::Get().Press("SettingButton"), "");
  ASSERT_EQ(UiSystem::Get().Press("SettingSound"), "");
  EXPECT_EQ(store.GetInt("SoundAllow"), 0);
  ASSERT_EQ(UiSystem::Get().Press("SettingSound"), "");
  ASSERT_EQ(UiSystem::Get().Press("SettingVibration"), "");
  EXPECT_EQ(store.GetInt("SoundAllow"), 1);
  EXPECT_EQ(store.GetInt("HepticVibrationAllow"), 1);
  EXPECT_EQ(Ui().SettingSoundImage->sprite.name, Ui().SettingSoundOnSprite.name);
}

TEST_F(MenuDialoguesTest, ATapOnAnOpenDialogueNeverStartsPlay) {
  struct Case {
    const char* dialogue;
    std::function<void(MenuDialoguesTest&)> open;
  } const cases[] = {
      {"settings", [](MenuDialoguesTest&) { UiSystem::Get().Press("SettingButton"); }},
      {"upgrade information", [](MenuDialoguesTest& t) { t.Ui().ShowUpgradeDialogueInformation(3, 0, "Gate", 1, 0); }},
      {"bonus offer", [](MenuDialoguesTest& t) { t.Load(11); }},
      {"bow skins", [](MenuDialoguesTest& t) { t.Ui().BowSkinSelectionDialogue->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialogue);
    // A fresh load for each case clears away the dialogue the previous one left open.
    Load(4);
    c.open(*this);
    rt.Frames(2);
    InputService::Get().script().Tap({360, 640});  // the middle of the dialogue
    rt.Frames(3);
    TapEmptyScreen();  // and beside it
    EXPECT_EQ(Gm().gamestate, State::MainMenu);
  }
  // With the dialogue gone, a tap plays again.
  Load(4);
  TapEmptyScreen();
  EXPECT_EQ(Gm().gamestate, State::GamePlay);
}
