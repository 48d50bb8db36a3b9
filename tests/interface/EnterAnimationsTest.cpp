/*
 * Checks the components that bring interface elements in by growing or sliding them when their
 * object is enabled. Each test creates its element inactive, fills in the fields and only then
 * activates it, because activation with OnEnableBool set puts the element at its start value and
 * begins the delay. Frames are then stepped by hand and the transform is read before, during and
 * after the movement.
 */
#include <gtest/gtest.h>

#include "interface/AssignMultipleScaleOnStart.h"
#include "interface/AssignPositionOnStart.h"
#include "interface/AssignScaleOnStart.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace wb;

namespace {
struct EnterAnimationsTest : ::testing::Test {
  Runtime rt;
  // Adding a half rounds to the nearest frame, so a product that falls just short of a whole
  // number in float does not lose one.
  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  GameObject* Inactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  }
};
}  // namespace

TEST_F(EnterAnimationsTest, AnElementGrowsInEachTimeItIsShownThenSaysSo) {
  GameObject* dialogue = Inactive("Dialogue");
  AssignScaleOnStart& grow = dialogue->AddComponent<AssignScaleOnStart>();
  grow.ObjToScale = &dialogue->transform();
  grow.ScaleStart = {0.5f, 0.5f, 1};
  grow.speed = 0.5f;
  grow.Delay = 0.25f;
  grow.OnEnableBool = true;
  int completed = 0;
  grow.OnComplete_.AddListener([&] { ++completed; });

  dialogue->SetActive(true);
  EXPECT_FLOAT_EQ(dialogue->transform().localScale().x, 0.5f);
  // The delay is 0.25 s and speed is a duration, 0.5 s. At 0.2 s nothing has moved; 0.3 s later, a
  // quarter of a second of growth has passed, which is half of it.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(dialogue->transform().localScale().x, 0.5f) << "still in its delay";
  Seconds(0.3f);
  const float midway = dialogue->transform().localScale().x;
  EXPECT_GT(midway, 0.5f);
  EXPECT_LT(midway, 1);
  // Hidden and shown again halfway: it starts over from the start value.
  dialogue->SetActive(false);
  dialogue->SetActive(true);
  EXPECT_FLOAT_EQ(dialogue->transform().localScale().x, 0.5f);
  EXPECT_EQ(completed, 0);
  Time::SetTimeScale(0);  // a paused game still shows its dialogues coming in
  // Long enough for a full new run, 0.25 + 0.5 = 0.75 s, counted from the second showing.
  Seconds(0.8f);
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(dialogue->transform().localScale().x, 1);
  EXPECT_EQ(completed, 1);

  // Switched off, or without a target, nothing moves.
  grow.OnEnableBool = false;
  // Neither the start value 0.5 nor the end value 1, so either one would betray an animation that
  // ran.
  dialogue->transform().SetLocalScale(Vector3::one() * 3);
  dialogue->SetActive(false);
  dialogue->SetActive(true);
  EXPECT_FLOAT_EQ(dialogue->transform().localScale().x, 3);
}

TEST_F(EnterAnimationsTest, AGroupGrowsInOneAfterAnotherOrAllTogether) {
  // The checks fit a start for row i at 0.1 + i * factor. With 0.3 the last row starts at 0.7 s
  // and ends at 0.9 s: unfinished at 0.35 s, done at 1.05 s. With 0 all end at 0.3 s.
  for (float factor : {0.0f, 0.3f}) {
    SCOPED_TRACE(factor);
    GameObject* group = Inactive("Group");
    AssignMultipleScaleOnStart& rows = group->AddComponent<AssignMultipleScaleOnStart>();
    for (int i = 0; i < 3; ++i) rows.ObjToScale.push_back(&GameObject::Create("Row", &group->transform())->transform());
    rows.speed = 0.2f;
    rows.initialDelay = 0.1f;
    rows.DelayFactor = factor;
    rows.OnEnableBool = true;
    group->SetActive(true);
    for (const Ref<Transform>& row : rows.ObjToScale) EXPECT_FLOAT_EQ(row->localScale().x, 0);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(rows.ObjToScale[0]->localScale().x, 1);
    EXPECT_EQ(rows.ObjToScale[2]->localScale().x == 1, factor == 0) << "the last one waits its turn";
    Seconds(0.7f);
    for (const Ref<Transform>& row : rows.ObjToScale) EXPECT_FLOAT_EQ(row->localScale().x, 1);
  }
}

TEST_F(EnterAnimationsTest, AnElementSlidesFromItsStartToItsEnd) {
  GameObject* label = Inactive("Label");
  AssignPositionOnStart& slide = label->AddComponent<AssignPositionOnStart>();
  slide.ObjToMove = &label->transform();
  slide.PosStart = {-720, 315, 0};
  slide.PosEnd = {0, 315, 0};
  slide.speed = 0.4f;
  slide.delay = 0.1f;
  slide.OnEnableBool = true;
  label->SetActive(true);
  EXPECT_FLOAT_EQ(label->transform().localPosition().x, -720);
  // After the 0.1 s delay this is 0.2 s into a slide of 0.4 s, so the label is between its ends.
  // The next 0.3 s pass the finish at 0.5 s.
  Seconds(0.3f);
  EXPECT_GT(label->transform().localPosition().x, -720);
  EXPECT_LT(label->transform().localPosition().x, 0);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(label->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, 315);
}
