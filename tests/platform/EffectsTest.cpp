#include <gtest/gtest.h>

#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb {
namespace {

TEST(LineRendererTest, PointsAreSetByIndexOrAllAtOnceAndOutOfRangeIsIgnored) {
  Runtime rt;
  auto& line = GameObject::Create("path")->AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  line.SetPosition(1, {1, 2, 3});
  line.SetPosition(3, {9, 9, 9});  // past the end
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(0), Vector3::zero());
  EXPECT_EQ(line.GetPosition(7), Vector3::zero());

  const Vector3 pts[] = {{0, 0, 0}, {0, 1, 2}, {0, 0, 4}, {0, -1, 6}};
  line.SetPositions(pts);
  EXPECT_EQ(line.positionCount(), 4);
  EXPECT_EQ(line.GetPosition(2), Vector3(0, 0, 4));
  line.SetPositionCount(2);
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 1, 2}}));
  line.SetPositionCount(-5);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(LineRendererTest, LocalPointsFollowTheObject) {
  Runtime rt;
  GameObject* go = GameObject::Create("path");
  go->transform().SetPosition({10, 0, 0});
  auto& line = go->AddComponent<LineRenderer>();
  const Vector3 pts[] = {{0, 0, 0}, {0, 0, 5}};
  line.SetPositions(pts);
  EXPECT_EQ(line.WorldPosition(1), Vector3(0, 0, 5));
  line.useWorldSpace = false;
  EXPECT_EQ(line.WorldPosition(1), Vector3(10, 0, 5));
  EXPECT_EQ(line.bounds().center, Vector3(10, 0, 2.5f));
  line.startWidth = 0.2f;
  line.endWidth = 0.0f;
  EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.1f);
}

TEST(RenderWorldTest, ComponentsAreListedOnlyWhileActiveAndEnabled) {
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto& la = a->AddComponent<LineRenderer>();
  auto& lb = b->AddComponent<LineRenderer>();
  RenderWorld* world = RenderWorld::Of(rt.activeScene());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lineRenderers().size(), 2u);

  a->SetActive(false);
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&lb}));
  lb.SetEnabled(false);
  EXPECT_TRUE(world->lineRenderers().empty());
  a->SetActive(true);
  lb.SetEnabled(true);
  EXPECT_EQ(world->lineRenderers().size(), 2u);
  Destroy(a);
  rt.Frame();
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&lb}));
  (void)la;
}

TEST(RenderWorldTest, TemplatesCostNothingAndCopiesJoinWhenInstantiated) {
  Runtime rt;
  GameObject* tpl;
  {
    ScopedBuildTarget t(rt.templates());
    tpl = GameObject::Create("tpl");
    tpl->AddComponent<LineRenderer>().SetPositionCount(2);
  }
  EXPECT_EQ(RenderWorld::Of(rt.templates()), nullptr);
  GameObject* copy = Instantiate(*tpl);
  RenderWorld* world = RenderWorld::Of(rt.activeScene());
  ASSERT_NE(world, nullptr);
  ASSERT_EQ(world->lineRenderers().size(), 1u);
  EXPECT_EQ(world->lineRenderers()[0], copy->GetComponent<LineRenderer>());
  EXPECT_EQ(world->lineRenderers()[0]->positionCount(), 2);
}

TEST(RenderWorldTest, AnObjectKeptAcrossLoadsKeepsBeingDrawn) {
  Runtime rt;
  rt.RegisterScene("next", [](SceneBuild&) {});
  GameObject* kept = GameObject::Create("kept");
  auto& line = kept->AddComponent<LineRenderer>();
  DontDestroyOnLoad(kept);
  rt.LoadScene("next");
  rt.Frame();
  rt.Frame();
  RenderWorld* world = RenderWorld::Of(rt.persistentScene());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->lineRenderers(), (std::vector<LineRenderer*>{&line}));
  kept->SetActive(false);  // leaving after its first scene is gone must be safe
  EXPECT_TRUE(world->lineRenderers().empty());
}

}  // namespace
}  // namespace wb
