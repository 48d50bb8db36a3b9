#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/InterfaceBuilder.h"
#include "platform/Effects.h"
#include "platform/UiDraw.h"
#include "interface/UIManager.h"
#include "platform/Screen.h"
#include "platform/Ui.h"

using namespace wb;

namespace {

// Phones held upright: a notch above and a gesture bar below (1080x2400), a punch-hole camera
// and rounded corners above and below (720x1600), rounded corners all round (720x1520).
Rect SafeAreaOf(Vector2 screen) {
  if (screen == Vector2{1080, 2400}) return {0, 90, 1080, 2400 - 90 - 140};
  if (screen == Vector2{720, 1600}) return {0, 48, 720, 1600 - 48 - 60};
  if (screen == Vector2{720, 1520}) return {28, 48, 720 - 2 * 28, 1520 - 48 - 60};
  return {0, 0, screen.x, screen.y};
}

// The built interface on one screen shape, with one screen's elements shown as the game shows them.
struct InterfaceLayoutTest : ::testing::TestWithParam<Vector2> {
  Runtime rt;
  UIManager* ui = nullptr;
  InterfaceParts parts;

  void SetUp() override {
    Screen::SetSize(int(GetParam().x), int(GetParam().y));
    Screen::SetSafeArea(SafeAreaOf(GetParam()));
    if (GetParam().y >= 1520) Screen::SetDpi(420);
    ui = &GameObject::Create("UIManager")->AddComponent<UIManager>();
    parts = InterfaceBuilder::Build(*ui);
  }
  void TearDown() override { Screen::ResetToDefaults(); }

  void Show(GameObject* go, bool on = true) {
    ASSERT_NE(go, nullptr);
    go->SetActive(on);
  }
  std::vector<GameObject*> All() {
    std::vector<GameObject*> out;
    for (GameObject* root : rt.activeScene().GetRootGameObjects()) {
      out.push_back(root);
      for (size_t i = out.size() - 1; i < out.size(); ++i)
        for (Transform* child : out[i]->transform().children()) out.push_back(&child->gameObject());
    }
    return out;
  }

  // Every shown button and text, and the plates a player reads, must lie on the screen and
  // clear of one another (a widget and what it holds aside); every text must fit its rectangle.
  void ExpectClearLayout(const char* screen) {
    rt.Frame();
    struct Box {
      GameObject* go;
      Rect r;
    };
    std::vector<Box> boxes;
    for (GameObject* go : All()) {
      if (!go->activeInHierarchy()) continue;
      RectTransform* rect = go->GetComponent<RectTransform>();
      if (!rect) continue;
      const bool plate = go->name == "MainMenuLevelProgressUIParent" || go->name == "CoinCounterBackground" ||
                         go->name == "CrossPromo" || go->name == "GamePlayDoorHealthBarBG";
      if (!plate && !go->GetComponent<Button>() && !go->GetComponent<Text>()) continue;
      if (Text* t = go->GetComponent<Text>(); t && t->text.empty()) continue;
      boxes.push_back({go, rect->screenRect()});
      if (Text* t = go->GetComponent<Text>(); t && Font::Default()) {
        const Rect own = rect->rect();
        EXPECT_TRUE(TextLayout::Layout(*Font::Default(), t->text, TextStyle::Of(*t), own).fits)
            << screen << ": '" << t->text << "' does not fit " << go->name << " (" << own.width << "x" << own.height << ")";
      }
    }
    ASSERT_GT(boxes.size(), 3u) << screen;
    const Rect safe = SafeAreaOf(GetParam());
    const float slack = 0.5f;
    auto inside = [](GameObject* outer, GameObject* inner) {
      for (Transform* t = &inner->transform(); t; t = t->parent())
        if (t == &outer->transform()) return true;
      return false;
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Rect& a = boxes[i].r;
      EXPECT_TRUE(a.xMin() >= safe.xMin() - slack && a.yMin() >= safe.yMin() - slack && a.xMax() <= safe.xMax() + slack &&
                  a.yMax() <= safe.yMax() + slack)
          << screen << ": " << boxes[i].go->name << " leaves the screen's safe area";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (inside(boxes[i].go, boxes[j].go) || inside(boxes[j].go, boxes[i].go)) continue;
        if (boxes[i].go->name == "CoinText" && boxes[j].go->name == "GameplayCoinText") continue;  // one counter
        const Rect& b = boxes[j].r;
        const bool overlap = a.xMin() < b.xMax() - slack && b.xMin() < a.xMax() - slack && a.yMin() < b.yMax() - slack &&
                             b.yMin() < a.yMax() - slack;
        EXPECT_FALSE(overlap) << screen << ": " << boxes[i].go->name << " overlaps " << boxes[j].go->name;
      }
    }
  }
};

TEST_P(InterfaceLayoutTest, MainMenuOnTheFirstLevelWithTheTutorialHint) {
  Show(ui->GamePlayDialogue, false);
  Show(ui->TutorialDialogue);
  Show(ui->MainMenuLevelProgressUIParent, false);
  ExpectClearLayout("first-level menu");
}

TEST_P(InterfaceLayoutTest, MainMenuWithTheStripTheNoticeAndEveryUpgradeTrack) {
  Show(ui->GamePlayDialogue, false);
  Show(ui->MainMenuLevelProgressUIParent);
  ui->MainMenuBonusLevelTextInformation->text = "Timed level: beat it before the clock runs out";
  Show(&ui->MainMenuBonusLevelTextInformation->gameObject());
  Show(ui->UpgradeParent);
  for (auto& track : ui->upgradesbtns) Show(&track.UpgradeButton->gameObject());
  // One track offered for a video: its price gives way to the video sign and "FREE".
  Show(ui->upgradesbtns[3].UpgradeCoinPortionParent, false);
  Show(ui->upgradesbtns[3].UpgradeRewardedPortionParent);
  ExpectClearLayout("menu with upgrades");
}

TEST_P(InterfaceLayoutTest, TheLevelTwoUpgradeTutorialKeepsItsThreeButtonsOnScreen) {
  Show(ui->GamePlayDialogue, false);
  Show(ui->MainMenuLevelProgressUIParent);
  Show(ui->UpgradeParent);
  ui->ShowUpgradeTutorial();
  Show(ui->ArrowUpgradeTutorial);
  ExpectClearLayout("upgrade tutorial");
}

TEST_P(InterfaceLayoutTest, PlayHud) {
  Show(parts.crossPromo, false);  // the menu's only
  Show(ui->MainMenuDialogue, false);
  Show(ui->GamePlayDialogue);
  Show(ui->GamePlayBossHealthParent);
  Show(&ui->GamePlayTimerText->gameObject());
  ui->GamePlayCustomText->text = "Wave 2";
  Show(&ui->GamePlayCustomText->gameObject());
  Show(&ui->GamePlayHeadShotText->gameObject());  // the pop at its full size
  // The longest titles play shows: a timed level's, a bonus level's and a late level's.
  for (const char* title : {"Bonus Level ", "Bonus", "Level 999"}) {
    ui->GamePlayLevelNumberText->text = title;
    ExpectClearLayout(title);
  }
}

TEST_P(InterfaceLayoutTest, LevelCompleteAndGameOver) {
  Show(parts.crossPromo, false);  // the menu's only
  Show(ui->MainMenuDialogue, false);
  Show(ui->GamePlayDialogue, false);
  Show(ui->LevelCompleteDialogue);
  for (const char* title : {"BONUS LEVEL 99", "LEVEL 999"}) {
    ui->LevelCompleteLevelClearText->text = title;
    ExpectClearLayout(title);
  }
  Show(ui->LevelCompleteDialogue, false);
  Show(ui->GameOverDialogue);
  ExpectClearLayout("game over");
}

// The coin burst on the score screen, drawn as the interface draws it, never reaches the
// "Coins earned" caption while its coins fly and fall.
TEST_P(InterfaceLayoutTest, TheScoreScreenCoinBurstStaysOffTheCoinsEarnedCaption) {
  Show(ui->MainMenuDialogue, false);
  Show(ui->LevelCompleteDialogue);
  GameObject* caption = GameObject::Find("LevelCompleteCoinRowCaption");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(ui->LevelCompleteCoinParticles, nullptr);
  auto* burst = ui->LevelCompleteCoinParticles->GetComponent<ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  Show(ui->LevelCompleteCoinParticles, false);  // as the game raises it once more
  Show(ui->LevelCompleteCoinParticles);
  size_t most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    rt.Frame();
    const Rect text = caption->GetComponent<RectTransform>()->screenRect();
    Canvas* canvas = caption->GetComponent<RectTransform>()->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const Vector3 o = burst->transform().position();
    most = std::max(most, burst->particles().size());
    for (const Particle& p : burst->particles()) {
      const Vector3 w = burst->WorldPosition(p);
      const float spread = UiMesh::kUnitsPerMetre * scale, half = p.size * UiMesh::kSizeUnitsPerMetre * scale / 2;
      const Vector2 c{o.x + (w.x - o.x) * spread, o.y + (w.y - o.y) * spread};
      const Rect coin{c.x - half, c.y - half, 2 * half, 2 * half};
      ASSERT_FALSE(coin.Overlaps(text)) << "a coin at " << c.x << "," << c.y << " covers the caption, frame " << frame;
    }
  }
  EXPECT_GT(most, 5u) << "the burst never went off";
}

// The burst draws after the widgets of the canvas it sorts with (the main one, in play too, where
// it is moved under the flying coins' parent); the count and the buttons it falls past must draw
// after those, over the coins.
TEST_P(InterfaceLayoutTest, TheScoreScreenCountAndButtonsReadOverItsCoinBurst) {
  Show(ui->MainMenuDialogue, false);
  Show(ui->LevelCompleteDialogue);
  Show(ui->LevelCompleteNextBtn);
  rt.Frame();
  std::vector<UiDrawItem> items;
  UiSystem::Get().CollectDrawList(items);
  int lastMain = -1;
  for (int i = 0; i < int(items.size()); ++i)
    if (items[size_t(i)].canvas == parts.mainCanvas) lastMain = i;
  const Graphic* over[] = {ui->LevelCompleteCoinText.get(), ui->LevelCompleteDoubleCoinText.get(),
                           ui->LevelCompleteDoubleCoinButton->GetComponent<Image>(),
                           ui->LevelCompleteNextBtn->GetComponent<Image>()};
  for (const Graphic* g : over) {
    auto at = std::find_if(items.begin(), items.end(), [g](const UiDrawItem& i) { return i.graphic == g; });
    ASSERT_NE(at, items.end()) << g->gameObject().name << " is drawn";
    EXPECT_GT(int(at - items.begin()), lastMain) << g->gameObject().name << " comes after the burst's canvas";
  }
}

TEST_P(InterfaceLayoutTest, DialoguesOverThePlayScreen) {
  Show(ui->MainMenuDialogue, false);
  Show(parts.crossPromo, false);
  ui->UpgradeDialogueInformationItemNameText->text = "Thunder Arrows Upgrade";  // the longest name
  ui->BowProgressionBowNameText->text = "Wooden Bow";
  ui->BowProgressionUnlockStatsRangeText->text = "+2";
  ui->BowProgressionUnlockStatsDamageText->text = "+1";
  ui->BowProgressionBowPercentageText->text = "%100";
  Show(ui->BowProgressionUnlockStatsParent);
  for (GameObject* dialogue : {ui->UpgradeDialogueInformationDialogue.get(), ui->BowProgressionDialogue.get(),
                               ui->BowSkinSelectionDialogue.get(), ui->BonusLevelDialogue.get(), ui->SettingDialogue.get()}) {
    Show(ui->GamePlayDialogue, false);
    Show(dialogue);
    ExpectClearLayout(dialogue->name.c_str());
    Show(dialogue, false);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayoutTest,
                         ::testing::Values(Vector2{720, 1280}, Vector2{1080, 2340}, Vector2{900, 1200}, Vector2{1080, 2400},
                                           Vector2{720, 1600}, Vector2{720, 1520}));

}  // namespace
