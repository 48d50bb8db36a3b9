#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/TreasureInfo.h"
#include "content/Game.h"
#include "content/IndicatorBuilder.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "interface/OffScreenIndicator.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "services/AdsManager.h"

using namespace wb;

namespace {
struct OffScreenIndicatorTest : ::testing::Test {
  Runtime rt;
  OffScreenIndicator* markers = nullptr;
  Camera* cam = nullptr;

  OffScreenIndicatorTest() {
    cam = &GameObject::Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
    markers = &IndicatorBuilder::Build();
    markers->mainCamera = cam;
    rt.Frame();
  }
  GameObject* Target(Vector3 at) {
    GameObject* go = GameObject::Create("Target");
    go->transform().SetPosition(at);
    return go;
  }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
};
}  // namespace

// The view turned away from everything: each target gets a marker on the marker rectangle
// (0.9 of the half screen), on the side of the target, pointing at it.
TEST_F(OffScreenIndicatorTest, TargetsOutOfViewAreMarkedOnTheEdgeTowardsThem) {
  const float bx = 720 / 2 * 0.9f, by = 1280 / 2 * 0.9f;
  struct Case { Vector3 at; bool treasure; Vector2 edge; float degrees; } const cases[] = {
      {{30, 0, 10}, false, {360 + bx, 640}, 0},       // far right
      {{-30, 0, 10}, false, {360 - bx, 640}, 180},    // far left
      {{0, 40, 10}, true, {360, 640 + by}, 90},       // high above: the top edge
      {{5, 0, -10}, false, {360 + bx, 640}, 0},       // behind, to the right: mirrored back to the right
  };
  for (const Case& c : cases) {
    if (c.treasure) markers->AddTreasureBoxTargets(Target(c.at));
    else markers->AddTargets(Target(c.at));
  }
  GameObject* inView = Target({0, 0, 10});
  markers->AddTargets(inView);
  rt.Frame();
  ASSERT_EQ(markers->targets.size(), 4u);
  ASSERT_EQ(markers->TreasureBoxtargets.size(), 1u);
  EXPECT_EQ(markers->IndicatorCount, 5);
  size_t enemy = 0;
  for (const Case& c : cases) {
    const OffScreenIndicator::IndicatorInformation& e = c.treasure ? markers->TreasureBoxtargets[0] : markers->targets[enemy++];
    SCOPED_TRACE(e.IndicatorIndex);
    ASSERT_TRUE(Shown(e.Indicator));
    EXPECT_EQ(e.Indicator->name.rfind(c.treasure ? "TreasureBoxIndicator" : "EnemyIndicator", 0), 0u);
    const Vector3 p = e.Indicator->transform().position();
    EXPECT_NEAR(p.x, c.edge.x, 0.5f);
    EXPECT_NEAR(p.y, c.edge.y, 0.5f);
    const Vector3 angles = e.Indicator->transform().eulerAngles();
    EXPECT_NEAR(std::cos(angles.z * 0.0174533f), std::cos(c.degrees * 0.0174533f), 1e-3f);
    EXPECT_NEAR(std::sin(angles.z * 0.0174533f), std::sin(c.degrees * 0.0174533f), 1e-3f);
    Transform* icon = e.Indicator->transform().Find(OffScreenIndicator::kUprightChild);
    ASSERT_TRUE(icon);
    EXPECT_NEAR(icon->eulerAngles().z, 0, 1e-3f) << "what it points at stays upright";
  }
  EXPECT_FALSE(Shown(markers->targets.back().Indicator)) << "a target in view has no marker";

  // Turning the view onto a target hides its marker.
  cam->transform().LookAt({30, 0, 10});
  rt.Frame();
  EXPECT_FALSE(Shown(markers->targets[0].Indicator));
  EXPECT_TRUE(Shown(markers->targets[1].Indicator));
}

TEST_F(OffScreenIndicatorTest, RemovingHidesTheMarkerForGoodAndIgnoresStrangers) {
  GameObject* a = Target({30, 0, 10});
  GameObject* b = Target({-30, 0, 10});
  markers->AddTargets(a);
  markers->AddTargets(b);
  markers->AddTargets(a);  // twice: only the last entry goes on removal, both markers hide
  markers->AddTreasureBoxTargets(b);
  rt.Frame();
  Ref<GameObject> first = markers->targets[0].Indicator;
  markers->RemoveTargets(Target({0, 0, 1}));
  markers->RemoveTreasureBoxTargets(a);
  EXPECT_EQ(markers->targets.size(), 3u);
  EXPECT_EQ(markers->TreasureBoxtargets.size(), 1u);
  markers->RemoveTargets(a);
  ASSERT_EQ(markers->targets.size(), 2u);
  EXPECT_EQ(markers->targets[0].target.get(), a);
  EXPECT_EQ(markers->targets[1].target.get(), b);
  EXPECT_FALSE(Shown(first));
  markers->RemoveTreasureBoxTargets(b);
  EXPECT_TRUE(markers->TreasureBoxtargets.empty());
  EXPECT_TRUE(Shown(markers->targets[1].Indicator)) << "the other enemy keeps its marker";
}

// In the game: every enemy the waves send gets a marker, and dying takes it away.
TEST(OffScreenIndicatorGameTest, SentEnemiesAreMarkedUntilTheyDie) {
  Runtime rt;
  PrefsStore store;
  PrefsStore::SetCurrent(&store);
  Log::SetQuiet(true);
  Log::ClearRecent();
  RegisterGame(rt);
  GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  rt.Frames(40);
  rt.LoadSceneImmediately("GamePlay");
  rt.Frame();
  store.SetInt("Level", 4);
  store.SetInt("LevelsIndex", 4);
  rt.LoadSceneImmediately("GamePlay");
  GameObject* chest = GameObject::Create("Chest");
  chest->transform().SetPosition({0, 0, -40});  // behind the archer
  TreasureInfo& treasure = chest->AddComponent<TreasureInfo>();
  rt.Frame();
  GameManager::instance->GameStart();
  rt.Frames(150);
  OffScreenIndicator& markers = *OffScreenIndicator::instance;
  ASSERT_EQ(markers.TreasureBoxtargets.size(), 1u) << "the level's chest";
  Ref<GameObject> chestMarker = markers.TreasureBoxtargets[0].Indicator;
  EXPECT_TRUE(chestMarker->activeSelf());
  treasure.GiveTrasuresCoins(nullptr);
  EXPECT_TRUE(markers.TreasureBoxtargets.empty()) << "an opened chest is marked no more";
  EXPECT_FALSE(chestMarker->activeSelf());
  ASSERT_GE(markers.targets.size(), 2u);
  for (const auto& e : markers.targets) {
    EnemyController* enemy = e.target ? e.target->GetComponent<EnemyController>() : nullptr;
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    EXPECT_FALSE(enemy->dead);
  }
  const size_t before = markers.targets.size();
  Ref<GameObject> victim = markers.targets[0].target;
  Ref<GameObject> marker = markers.targets[0].Indicator;
  victim->GetComponent<EnemyController>()->EnemyDeath(false);
  rt.Frame();
  EXPECT_EQ(markers.targets.size(), before - 1);
  EXPECT_FALSE(marker->activeSelf());
  for (const auto& e : markers.targets) EXPECT_NE(e.target.get(), victim.get());
  EXPECT_EQ(Log::ErrorCount(), 0) << Log::Recent();
  Log::SetQuiet(false);
  PrefsStore::SetCurrent(nullptr);
}

// With play's top bar and the gate's life bar named, a marker above or below the view keeps
// clear of them, its whole disc between the bars; markers at the sides stay where they were.
TEST_F(OffScreenIndicatorTest, MarkersAboveAndBelowKeepClearOfTheBars) {
  auto bar = [](float bottom, float top) {  // a full-width bar, screen pixels from the bottom
    GameObject* canvas = GameObject::Create("BarCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Bar", &canvas->transform());
    RectTransform& r = go->AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {0, top - bottom};
    r.SetAnchoredPosition({0, bottom});
    return go;
  };
  markers->clearOf = {bar(1160, 1280), bar(60, 150)};
  markers->AddTargets(Target({0, 40, 10}));   // high above
  markers->AddTargets(Target({0, -40, 10}));  // far below
  markers->AddTargets(Target({30, 0, 10}));   // far right
  rt.Frame();
  const float half = 76 / 2;
  ASSERT_TRUE(Shown(markers->targets[0].Indicator) && Shown(markers->targets[1].Indicator));
  EXPECT_LE(markers->targets[0].Indicator->transform().position().y + half, 1160.5f);
  EXPECT_GE(markers->targets[1].Indicator->transform().position().y - half, 149.5f);
  EXPECT_NEAR(markers->targets[2].Indicator->transform().position().x, 360 + 360 * 0.9f, 0.5f);
  EXPECT_NEAR(markers->targets[2].Indicator->transform().position().y, 640, 0.5f);
}
