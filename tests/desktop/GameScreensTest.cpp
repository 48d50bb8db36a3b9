// The real game's screens at 720 × 1280 as a player meets them: the main menu, play with the
// path line and arrows in flight, the level-complete and the game-over screens. Each picture is
// kept under screenshots/ and checked for what must be in it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "DesktopFixture.h"
#include "GameSession.h"
#include "platform/Effects.h"
#include "platform/Ui.h"

namespace wb::testing_desktop {
namespace {

using State = GameManager::GameState;

class GameScreensTest : public DesktopTest {
 protected:
  static int Colours(const GlImage& image) {
    std::set<int> seen;
    for (const Rgba& p : image.pixels) seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    return int(seen.size());
  }
  static bool Named(const GameObject& g, const char* name) {
    return IdImage::UnderObject(g, [name](const GameObject& o) { return o.name == name; });
  }
  static bool Tagged(const GameObject& g, const char* tag) {
    return IdImage::UnderObject(g, [tag](const GameObject& o) { return o.CompareTag(tag); });
  }
  // Each named element shows, and the interface pass drew inside its screen rectangle: most of
  // the rectangle differs from the same frame drawn without the interface.
  void ExpectDrawnWhereTheyAre(GameSession& game, std::initializer_list<const char*> names, const char* screen) {
    desktop().DrawFrame(game.rt(), false);
    GlImage bare = desktop().ReadPixels();
    desktop().DrawFrame(game.rt());
    GlImage full = desktop().ReadPixels();
    for (const char* name : names) {
      GameObject* element = GameObject::Find(name);
      ASSERT_NE(element, nullptr) << name << " is not shown on the " << screen;
      auto* rect = element->GetComponent<RectTransform>();
      ASSERT_NE(rect, nullptr) << name;
      Rect r = rect->screenRect();
      int x0 = std::max(0, int(r.xMin())), x1 = std::min(kWidth, int(r.xMax()));
      int y0 = std::max(0, int(r.yMin())), y1 = std::min(kHeight, int(r.yMax()));
      ASSERT_TRUE(x1 - x0 >= 4 && y1 - y0 >= 4) << name << " has no room on screen on the " << screen;
      int inside = 0, changed = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          Rgba a = full.at(x, kHeight - 1 - y), b = bare.at(x, kHeight - 1 - y);
          ++inside;
          changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
      EXPECT_GT(changed, inside / 5) << name << " is not drawn in its rectangle on the " << screen;
    }
  }
  // The level's field seen in 3D: its ground fills a good part of the picture.
  void ExpectTheField(GameSession& game, const char* screen) {
    IdImage ids = desktop().RenderIds(game.rt());
    EXPECT_GT(ids.CountPixels([](const GameObject& g) { return g.name == "Ground"; }), kWidth * kHeight / 10) << screen;
  }
};

TEST_F(GameScreensTest, TheMainMenuShowsTheFieldAndItsControls) {
  GameSession game(desktop(), 3, 3);  // the bows' button shows from level 3 on
  ASSERT_TRUE(game.UntilMainMenu());
  game.Seconds(0.5f);
  game.Frame(true);
  GlImage picture = desktop().ReadPixels();
  Keep("game-main-menu");
  EXPECT_GT(Colours(picture), 200);
  ExpectTheField(game, "main menu");
  // Over the castle, the sky: clouds are white, so look for blue between them across the top.
  int skyPixels = 0;
  for (int i = 1; i <= 9; ++i) {
    Rgba sky = picture.at(kWidth * i / 10, kHeight / 10);
    skyPixels += int(sky.b) > int(sky.r) + 30;
  }
  EXPECT_GE(skyPixels, 3) << "the sky over the castle";
  ExpectDrawnWhereTheyAre(game, {"MainMenuTitleText", "MainMenuTapToPlayText", "CoinText", "SettingButton",
                                 "MainMenuSkinSelectionButton"}, "main menu");
}

TEST_F(GameScreensTest, PlayShowsThePathWhileAimingAndArrowsInFlight) {
  GameSession game(desktop(), 2, 2);
  ASSERT_TRUE(game.UntilMainMenu());
  game.input().Tap(game.ScreenCentre());
  ASSERT_TRUE(game.UntilState(State::GamePlay, 2));
  game.Seconds(1.5f);

  // Play starts looking down over the gate: its planks across the bottom of the view, their
  // top clear of the gate's life bar, the field above.
  {
    IdImage ids = desktop().RenderIds(game.rt());
    auto gate = [](const GameObject& g) { return Named(g, "Gate"); };
    EXPECT_GT(ids.CountPixels(gate), kWidth * kHeight / 40) << "the gate";
    const Rect planks = ids.BoundsOf(gate);
    EXPECT_LT(planks.yMax(), kHeight / 3.0f) << "the gate shows low in the view";
    EXPECT_GT(planks.yMax(), kHeight / 8.0f) << "the gate's top is above its life bar";
  }

  // Hold to aim: the path line appears in front of the field.
  game.input().PointerDown(game.ScreenCentre());
  game.input().Drag({0, 120}, 20);
  game.Seconds(0.6f);
  game.Frame(true);
  GlImage aiming = desktop().ReadPixels();
  Keep("game-aiming");
  int linePixels = 0;
  {
    std::vector<LineRenderer*> lines;
    for (Scene* s : {&game.rt().activeScene(), &game.rt().persistentScene()})
      if (RenderWorld* w = RenderWorld::Of(*s)) lines.insert(lines.end(), w->lineRenderers().begin(), w->lineRenderers().end());
    ASSERT_FALSE(lines.empty()) << "no path line while aiming";
    for (LineRenderer* l : lines) l->SetEnabled(false);
    desktop().DrawFrame(game.rt());
    GlImage without = desktop().ReadPixels();
    for (LineRenderer* l : lines) l->SetEnabled(true);
    for (size_t i = 0; i < aiming.pixels.size(); ++i)
      linePixels += aiming.pixels[i].r != without.pixels[i].r || aiming.pixels[i].g != without.pixels[i].g;
  }
  EXPECT_GT(linePixels, 300);

  // Let go: a volley flies out over the field.
  game.input().PointerUp();
  bool flying = false;
  for (int i = 0; i < 60 && !flying; ++i) {
    game.Frame();
    IdImage ids = desktop().RenderIds(game.rt());
    // Away from the bow: not the next arrow waiting on the string.
    const Vector3 eye = Camera::main()->transform().position();
    flying = ids.CountPixels([eye](const GameObject& g) {
      return Tagged(g, "Arrow") && (g.transform().position() - eye).magnitude() > 3;
    }) > 4;
  }
  game.Frame(true);
  Keep("game-arrows");
  EXPECT_TRUE(flying) << "no arrow on screen after the release";
  ExpectTheField(game, "play");

  // The waves come down the roads towards the gate.
  int enemyPixels = 0;
  for (int k = 0; k < 10 && enemyPixels < 150; ++k) {
    game.Seconds(1);
    IdImage ids = desktop().RenderIds(game.rt());
    enemyPixels = ids.CountPixels([](const GameObject& g) { return Tagged(g, "Enemy"); });
  }
  game.Frame(true);
  Keep("game-enemies");
  EXPECT_GE(enemyPixels, 150) << "the enemies walking up are not on screen";
  ExpectDrawnWhereTheyAre(game, {"GamePlayLevelNumberText", "GamePlayDoorHealthFillBar", "CoinText", "SettingButton"}, "play");
}

TEST_F(GameScreensTest, TheLevelCompleteAndGameOverScreensShowTheirPanelsOverTheField) {
  struct Case {
    const char* name;
    State state;
    std::function<void(GameManager&)> end;
    std::initializer_list<const char*> elements;
    const char* then = nullptr;  // a button pressed once the state is reached
  } cases[] = {
      {"game-bow-progression", State::LevelComplete, [](GameManager& gm) { gm.LevelComplete(0); },
       {"BowProgressionBowProgressionText", "BowProgressionBowPercentageText", "BowProgressionRewardedVideoButton",
        "BowProgressionCloseButton"}},
      {"game-level-complete", State::LevelComplete, [](GameManager& gm) { gm.LevelComplete(0); },
       {"LevelCompleteLevelClearText", "LevelCompleteClearedText", "LevelCompleteKillCountText", "LevelCompleteCoinText",
        "LevelCompleteDoubleCoinButton", "LevelCompleteClaimBtn"},
       "BowProgressionCloseButton"},
      {"game-over", State::GameOver, [](GameManager& gm) { gm.GameOver(0.2f); },
       {"GameOverTitleText", "GameOverCoinText", "GameOverRetryButton", "GameOverSkipLevelBtn"}},
  };
  for (Case& c : cases) {
    GameSession game(desktop(), 2, 2);
    ASSERT_TRUE(game.UntilMainMenu());
    game.input().Tap(game.ScreenCentre());
    ASSERT_TRUE(game.UntilState(State::GamePlay, 2));
    game.Seconds(1);
    c.end(*game.game());
    ASSERT_TRUE(game.UntilState(c.state, 3)) << c.name;
    if (c.then) {
      game.Seconds(0.5f);
      ASSERT_EQ(UiSystem::Get().Press(c.then), "") << c.name;
    }
    game.Seconds(3);
    game.Frame(true);
    GlImage picture = desktop().ReadPixels();
    Keep(c.name);
    EXPECT_GT(Colours(picture), 150) << c.name;
    ExpectTheField(game, c.name);
    ExpectDrawnWhereTheyAre(game, c.elements, c.name);
  }
}

// The window's own mouse events, as a player's clicks arrive: down and up at a screen point.
void Click(Vector2 screen) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(screen.x);
    e.button.y = Screen::height() - 1 - int(screen.y);
    SDL_PushEvent(&e);
  }
}

// Clicks the middle of a shown interface element; false when it is not shown.
bool ClickOn(const char* name) {
  GameObject* element = GameObject::Find(name);
  if (!element || !element->GetComponent<RectTransform>()) return false;
  Rect r = element->GetComponent<RectTransform>()->screenRect();
  Click({r.x + r.width / 2, r.y + r.height / 2});
  return true;
}

// Frames until a fresh gameplay load waits in its main menu.
bool UntilReloaded(GameSession& game, GameManager* before) {
  for (int i = 0; i < 600; ++i) {
    game.Frame();
    if (game.game() && game.game() != before && game.game()->gamestate == State::MainMenu) return true;
  }
  return false;
}

TEST_F(GameScreensTest, TheMouseStartsPlayAndRetriesALostLevel) {
  GameSession game(desktop(), 2, 2);
  ASSERT_TRUE(game.UntilMainMenu());
  Click(game.ScreenCentre());
  ASSERT_TRUE(game.UntilState(State::GamePlay, 2)) << "a click on the main menu starts play";

  GameManager* lost = game.game();
  lost->GameOver(0.2f);
  ASSERT_TRUE(game.UntilState(State::GameOver, 3));
  game.Seconds(3);  // the retry button has grown in
  ASSERT_TRUE(ClickOn("GameOverRetryButton"));
  EXPECT_TRUE(UntilReloaded(game, lost)) << "a click on retry loads the level again";
  EXPECT_EQ(PrefsStore::Current().GetInt("Level", 0), 2);
}

TEST_F(GameScreensTest, TheMouseTakesAWonLevelOnToTheNext) {
  GameSession game(desktop(), 2, 2);
  ASSERT_TRUE(game.UntilMainMenu());
  Click(game.ScreenCentre());
  ASSERT_TRUE(game.UntilState(State::GamePlay, 2));
  GameManager* won = game.game();
  won->LevelComplete(0);
  game.Seconds(3);
  if (ClickOn("BowProgressionCloseButton")) game.Seconds(1);  // the bow offer comes first when it has one
  ASSERT_TRUE(game.UntilState(State::LevelComplete, 3));
  game.Seconds(4);  // the next button pops in after the counters
  ASSERT_TRUE(ClickOn("LevelCompleteNextBtn"));
  EXPECT_TRUE(UntilReloaded(game, won)) << "a click on next loads the next level";
  EXPECT_EQ(PrefsStore::Current().GetInt("Level", 0), 3);
}

}  // namespace
}  // namespace wb::testing_desktop
