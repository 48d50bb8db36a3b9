// The real game's screens at 720 × 1280 as a player meets them: the main menu, play with the
// path line and arrows in flight, the level-complete and the game-over screens. Each picture is
// kept under screenshots/ and checked for what must be in it.
#include <gtest/gtest.h>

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
  // The level's field seen in 3D: its ground fills a good part of the picture.
  void ExpectTheField(GameSession& game, const char* screen) {
    IdImage ids = desktop().RenderIds(game.rt());
    EXPECT_GT(ids.CountPixels([](const GameObject& g) { return g.name == "Ground"; }), kWidth * kHeight / 10) << screen;
  }
};

TEST_F(GameScreensTest, TheMainMenuShowsTheFieldUnderTheSky) {
  GameSession game(desktop(), 2, 2);
  ASSERT_TRUE(game.UntilMainMenu());
  game.Seconds(0.5f);
  game.Frame(true);
  GlImage picture = desktop().ReadPixels();
  Keep("game-main-menu");
  EXPECT_GT(Colours(picture), 200);
  Rgba sky = picture.at(kWidth / 2, 4);
  EXPECT_GT(int(sky.b), int(sky.r) + 30);
  ExpectTheField(game, "main menu");
}

TEST_F(GameScreensTest, PlayShowsThePathWhileAimingAndArrowsInFlight) {
  GameSession game(desktop(), 2, 2);
  ASSERT_TRUE(game.UntilMainMenu());
  game.input().Tap(game.ScreenCentre());
  ASSERT_TRUE(game.UntilState(State::GamePlay, 2));
  game.Seconds(1.5f);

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
}

TEST_F(GameScreensTest, TheLevelCompleteAndGameOverScreensKeepTheFieldBehindThem) {
  struct Case {
    const char* name;
    State state;
    std::function<void(GameManager&)> end;
  } cases[] = {
      {"game-level-complete", State::LevelComplete, [](GameManager& gm) { gm.LevelComplete(0); }},
      {"game-over", State::GameOver, [](GameManager& gm) { gm.GameOver(0.2f); }},
  };
  for (Case& c : cases) {
    GameSession game(desktop(), 2, 2);
    ASSERT_TRUE(game.UntilMainMenu());
    game.input().Tap(game.ScreenCentre());
    ASSERT_TRUE(game.UntilState(State::GamePlay, 2));
    game.Seconds(1);
    c.end(*game.game());
    ASSERT_TRUE(game.UntilState(c.state, 3)) << c.name;
    game.Seconds(3);
    game.Frame(true);
    GlImage picture = desktop().ReadPixels();
    Keep(c.name);
    EXPECT_GT(Colours(picture), 150) << c.name;
    ExpectTheField(game, c.name);
  }
}

}  // namespace
}  // namespace wb::testing_desktop
