/*
 * Drives the UI manager through its level strip, counting texts, timed messages, upgrade dialogue,
 * tutorial and reload key. The fixture makes a canvas with the manager under it and a level
 * manager, while each test builds and assigns just the widgets it needs. The strip and tutorial
 * are checked straight after the call; the animated parts need frames run in between, at sixty to
 * the second. Preferences live in a store owned by the fixture, and the strip test writes its
 * level numbers there directly.
 */
#include <gtest/gtest.h>

#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "interface/UIManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

using namespace wb;

namespace {
struct UIManagerTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  UIManager* ui = nullptr;
  LevelManager* levels = nullptr;

  UIManagerTest() {
    PrefsStore::SetCurrent(&store);
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    ui = &GameObject::Create("UIManager", &canvas->transform())->AddComponent<UIManager>();
    levels = &GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  }
  // Unhooks the store before it is destroyed as a member; rt is declared earlier and so outlives
  // it.
  ~UIManagerTest() override { PrefsStore::SetCurrent(nullptr); }

  Text* NewText(const char* name) {
    GameObject* go = GameObject::Create(name, &ui->transform());
    go->AddComponent<RectTransform>();
    return &go->AddComponent<Text>();
  }
  // A level list of n templates; `bosses` and `princesses` are 0-based positions.
  void Levels(int n, std::initializer_list<int> bosses = {}, std::initializer_list<int> princesses = {}) {
    // While this guard lives, to the end of the function, the created objects go to the templates
    // instead of the running scene.
    ScopedBuildTarget t(rt.templates());
    for (int i = 0; i < n; ++i) {
      LevelInfo& level = GameObject::Create(std::to_string(i))->AddComponent<LevelInfo>();
      // Or-ing keeps a match found earlier in the list: with bosses {2, 8}, level 2 stays a boss
      // when 8 is compared.
      for (int b : bosses) level.BossLevel |= b == i;
      for (int p : princesses) level.PrincessLevel |= p == i;
      levels->Levels.push_back(&level);
    }
  }
  // Builds the strip with short sprite names that Sprites() can print. A trailing "+" marks the
  // complete variant; the bonus stop gets only an incomplete one.
  void Strip(int images) {
    GameObject* parent = GameObject::Create("MainMenuLevelProgressUIParent", &ui->transform());
    ui->MainMenuLevelProgressUIParent = parent;
    for (int i = 0; i < images; ++i) {
      GameObject* go = GameObject::Create("stop" + std::to_string(i), &parent->transform());
      go->AddComponent<RectTransform>();
      ui->MainMenuLevelProgressUIImages.push_back(&go->AddComponent<Image>());
    }
    ui->MainMenuLevelProgressUINormalImageSpriteComplete = {"N+", {}};
    ui->MainMenuLevelProgressUINormalImageSpriteUnComplete = {"N", {}};
    ui->MainMenuLevelProgressUIBossImageSpriteComplete = {"B+", {}};
    ui->MainMenuLevelProgressUIBossImageSpriteUnComplete = {"B", {}};
    ui->MainMenuLevelProgressUIBonusImageSpriteUnComplete = {"X", {}};
    ui->MainMenuLevelProgressUIPrincessLevelImageSpriteComplete = {"P+", {}};
    ui->MainMenuLevelProgressUIPrincessLevelImageSpriteUnComplete = {"P", {}};
  }
  // Joins the sprite names in image order with single spaces, so that one string comparison covers
  // the whole strip.
  std::string Sprites() {
    std::string out;
    for (auto& image : ui->MainMenuLevelProgressUIImages) out += (out.empty() ? "" : " ") + (image->sprite ? image->sprite.name : "-");
    return out;
  }
};
}  // namespace

TEST_F(UIManagerTest, TheLevelStripShowsTheBlockOfFiveAroundTheNextLevel) {
  Levels(20, {8}, {6});
  Strip(6);
  // "Level", "LevelsIndex" -> the sprites of the six images ("-": untouched), or hidden
  struct Case { int level, index; const char* sprites; bool shown; };
  // Positions here count from 1, while Levels() takes them from 0: princess 6 and boss 8 appear at
  // positions 7 and 9. With level 7, the block starts at 6, so position 6 is done (N+), 7 is the
  // open princess (P), 8 is N, 9 is B, 10 is N and 11 is the bonus X.
  const Case cases[] = {
      {7, 7, "N+ P N B N X", true},   // positions 6..11: 6 done, 7 a princess, 9 a boss, 11 a bonus stop
      {6, 6, "N P N B N X", true},    // a block that starts at 6 never opens with a bonus icon
      {3, 3, "N+ N+ N N N X", true},  // positions 1..6: the sixth is the bonus stop at 6
      {18, 18, "N+ N+ N N N -", true},  // 16..20, then the list ends: the sixth image is left as it was
      {1, 1, "", false},              // not on the first level
      {21, 1, "", false},             // nor after the first pass through the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Emptied for each case, so that "-" really means this update left the image alone. The parent
    // is shown again for the same reason, since a case may hide it.
    for (auto& image : ui->MainMenuLevelProgressUIImages) image->sprite = {};
    ui->MainMenuLevelProgressUIParent->SetActive(true);
    store.SetInt("Level", c.level);
    store.SetInt("LevelsIndex", c.index);
    ui->UpdateLevelProgressUI();
    EXPECT_EQ(ui->MainMenuLevelProgressUIParent->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Sprites(), c.sprites);
    }
  }
}

TEST_F(UIManagerTest, ANewCountWithTheSameIdPausesTheOlderOne) {
  Text* a = NewText("a");
  // Counts from 0 to 100 over one second under id 3, with "+" in front of the number.
  ui->UpdateUIAnimation(0, 100, a, 1, 3, "+");
  rt.Frames(15);
  EXPECT_EQ(a->text.substr(0, 1), "+");
  ui->UpdateUIAnimation(50, 20, a, 0.5f, 3);
  // Two seconds outlast both counts. The newer one ends 0.75 s after the first began and the older
  // would end at 1 s, so an older count still running would write last and leave "+100".
  rt.Frames(120);
  EXPECT_EQ(a->text, "20") << "the text ends at the newer target";
  Text* b = NewText("b");
  // The target 7.9 would give 8 if rounded. The count takes 0.1 s, or six frames, so ten are
  // enough to finish it.
  ui->UpdateUIAnimation(0, 7.9f, b, 0.1f, 9, "x");
  rt.Frames(10);
  EXPECT_EQ(b->text, "x7") << "the whole part, truncated";
  ui->UpdateUIAnimation(0, 5, nullptr, 0.1f, 9);  // a missing text does nothing
  rt.Frames(10);
}

TEST_F(UIManagerTest, TheShortMessagePopsInAndOutAgainFiveSecondsLater) {
  Text* t = NewText("GamePlayCustomText");
  // Starts hidden, so the check below proves that the call itself activates the text.
  t->gameObject().SetActive(false);
  ui->GamePlayCustomText = t;
  ui->CustomGameplayTextShow("Boss incoming!", 1, 2);
  EXPECT_TRUE(t->gameObject().activeSelf());
  EXPECT_EQ(t->text, "Boss incoming!");
  EXPECT_EQ(t->transform().localScale().x, 0);
  // The scale is 0 right after the call and must have grown to full size within 40 frames, about
  // 0.67 s. Another 300 frames then cover the wait and the shrinking.
  rt.Frames(40);
  EXPECT_NEAR(t->transform().localScale().x, 1, 1e-4);
  rt.Frames(60 * 5);
  EXPECT_NEAR(t->transform().localScale().x, 0, 1e-4);
}

TEST_F(UIManagerTest, TheUpgradeInformationShowsItsItemAndClosesAfterTenSeconds) {
  GameObject* dialogue = GameObject::Create("UpgradeDialogueInformationDialogue", &ui->transform());
  dialogue->SetActive(false);
  ui->UpgradeDialogueInformationDialogue = dialogue;
  GameObject* item = GameObject::Create("item", &dialogue->transform());
  item->AddComponent<RectTransform>();
  ui->UpgradeDialogueInformationUpgradeItemImage = &item->AddComponent<Image>();
  ui->UpgradeDialogueInformationItemNameText = NewText("name");
  // Looked up by the first two arguments of the call: row 0, column 1 is "fire" and row 3, column
  // 0 is "gate". Rows 1 and 2 are empty.
  ui->UpgradeDialogueInformationUpgradeSprites = {{{"normal", {40, 20}}, {"fire", {50, 30}}}, {}, {}, {{"gate", {64, 64}}}};

  ui->ShowUpgradeDialogueInformation(0, 1, "Fire Arrows", 2, 0.5f);
  // Twenty frames are about 0.33 s, short of the 0.5 s delay.
  rt.Frames(20);
  EXPECT_FALSE(dialogue->activeSelf()) << "waits its delay";
  ui->ShowUpgradeDialogueInformation(3, 0, "Gate", 1, 0);  // replaces the pending one
  rt.Frames(2);
  EXPECT_TRUE(dialogue->activeSelf());
  EXPECT_EQ(ui->UpgradeDialogueInformationUpgradeItemImage->sprite.name, "gate");
  EXPECT_EQ(ui->UpgradeDialogueInformationItemNameText->text, "Gate Upgrade");
  // Runs well past the moment the first request was due, which would have changed the name to
  // "Fire Arrows Upgrade" had it still been pending.
  rt.Frames(60);
  EXPECT_EQ(ui->UpgradeDialogueInformationItemNameText->text, "Gate Upgrade") << "the older one never shows";
  rt.Frames(60 * 10);
  EXPECT_FALSE(dialogue->activeSelf());
  // Row 7 lies beyond the four rows of the table, so the lookup has to be refused before the
  // column matters.
  ui->ShowUpgradeDialogueInformation(7, 9, "Nothing", 1, 0);  // no such sprite: the image keeps its own
  rt.Frames(2);
  EXPECT_EQ(ui->UpgradeDialogueInformationUpgradeItemImage->sprite.name, "gate");
}

TEST_F(UIManagerTest, TheUpgradeTutorialMovesTheFirstThreeButtons) {
  GameObject* tutorial = GameObject::Create("ArrowUpgradeTutorial", &ui->transform());
  tutorial->AddComponent<RectTransform>();
  ui->ArrowUpgradeTutorial = tutorial;
  GameObject* spot = GameObject::Create("ArrowUpgradeTutorialPosition", &tutorial->transform());
  spot->AddComponent<RectTransform>();
  ui->ArrowUpgradeTutorialPosition = &spot->transform();
  GameObject* bar = GameObject::Create("bar", &ui->transform());
  for (int i = 0; i < 3; ++i) {
    GameObject* b = GameObject::Create("button" + std::to_string(i), &bar->transform());
    // The move must work for a button with a plain transform too, where there is no anchored
    // position to set.
    if (i != 2) b->AddComponent<RectTransform>();  // the third has no rectangle
    UIManager::UpgradeButtonsInfo info;
    info.UpgradeButton = &b->AddComponent<Button>();
    ui->upgradesbtns.push_back(info);
  }
  ui->ShowUpgradeTutorial();
  Transform& arrows = ui->upgradesbtns[0].UpgradeButton->transform();
  Transform& force = ui->upgradesbtns[1].UpgradeButton->transform();
  Transform& damage = ui->upgradesbtns[2].UpgradeButton->transform();
  // The first button goes under the marker spot and gets a fixed offset there; the other two go
  // directly under the tutorial.
  EXPECT_EQ(arrows.parent(), &spot->transform());
  EXPECT_EQ(arrows.GetComponent<RectTransform>()->anchoredPosition(), Vector2(-175, -138.8f));
  EXPECT_EQ(force.parent(), &tutorial->transform());
  EXPECT_EQ(damage.parent(), &tutorial->transform());
  // The second button is put first, then the third is put before it, which leaves the order third,
  // second and then the marker spot.
  EXPECT_EQ(tutorial->transform().GetChild(0), &damage) << "each goes first under the tutorial";
  EXPECT_EQ(tutorial->transform().GetChild(1), &force);
}

TEST_F(UIManagerTest, HoldingRReloadsTheScene) {
  int loads = 0;
  rt.RegisterScene("LoadingScene", [&](SceneBuild&) { ++loads; });
  GameObject::Create("GameManager")->AddComponent<GameManager>();
  InputService::Get().script().KeyDown("r");
  // The key stays down for all three frames, yet the scene may load only once.
  rt.Frames(3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(rt.activeScene().name(), "LoadingScene");
}
