#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "content/GateModel.h"
#include "core/LevelInfo.h"
#include "platform/Effects.h"
#include "platform/Physics.h"

using namespace wb;

namespace {

struct GateTest : ::testing::Test {
  Runtime rt;
  LevelInfo* level = nullptr;
  GateAreaDetector* area = nullptr;
  GateInfo* gate = nullptr;
  static bool Held(const std::vector<Ref<Rigidbody>>& set) {
    for (auto& piece : set)
      if (!piece->isKinematic() || piece->useGravity()) return false;
    return true;
  }
  static bool Loose(const std::vector<Ref<Rigidbody>>& set) {
    for (auto& piece : set)
      if (piece->isKinematic() || !piece->useGravity()) return false;
    return true;
  }
  GateTest() {
    GameObject* root = GameObject::Create("level");
    level = &root->AddComponent<LevelInfo>();
    gate = &GateModel::Build(root->transform(), {}, {});
    area = &GameObject::Create("gate area", &root->transform())->AddComponent<GateAreaDetector>();
    level->gatesinfo = gate;
    level->gateAreaDetector = area;
    area->SetDoorLife(15);
    rt.Frame();
  }
};

}  // namespace

TEST_F(GateTest, TheBarBandAndTheBrokenPiecesFollowTheLife) {
  struct Case {
    float from, to;  // life of 15
    int band;
    bool first, second;
  };
  const Case cases[] = {
      {15, 14, GateAreaDetector::kGreen, false, false},
      {15, 11.25f, GateAreaDetector::kGreen, true, false},  // exactly 25 % damage breaks the first set
      {11.5f, 7.4f, GateAreaDetector::kOrange, false, true},  // 23 % -> 51 % damage in one blow
      {15, 7.5f, GateAreaDetector::kOrange, false, true},     // exactly 50 % left is orange
      {15, 3.75f, GateAreaDetector::kRed, false, true},       // exactly 25 % left is red
      {15, 8, GateAreaDetector::kGreen, true, false},  // 53 % left, 47 % damage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    gate->FirstPartsBreak = gate->SecondPartsBreak = false;
    area->life = c.from;
    area->HitOnDoor(c.from - c.to, nullptr);
    EXPECT_EQ(area->Lock_, c.band);
    EXPECT_EQ(gate->FirstPartsBreak, c.first);
    EXPECT_EQ(gate->SecondPartsBreak, c.second);
    EXPECT_FALSE(area->timesups);
    EXPECT_EQ(Loose(gate->FirstParts), c.first);
    EXPECT_EQ(Loose(gate->SecondParts), c.second);
    EXPECT_TRUE(Held(gate->ThirdParts));
    for (auto* set : {&gate->FirstParts, &gate->SecondParts})
      for (auto& piece : *set) {
        piece->SetIsKinematic(true);
        piece->SetUseGravity(false);
      }
  }
}

TEST_F(GateTest, TheGateModelHasThreeSetsOfHeldPieces) {
  EXPECT_FALSE(gate->FirstParts.empty());
  EXPECT_FALSE(gate->SecondParts.empty());
  EXPECT_FALSE(gate->ThirdParts.empty());
  EXPECT_TRUE(Held(gate->FirstParts) && Held(gate->SecondParts) && Held(gate->ThirdParts));
  gate->HideGate();
  for (auto& piece : gate->ThirdParts) EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(GateTest, ALifeUsedUpBurstsTheGateOnce) {
  EXPECT_EQ(area->Lock_, GateAreaDetector::kGreen);  // coloured for full life on the first frame
  area->HitOnDoor(14, nullptr);
  area->HitOnDoor(3, nullptr);
  EXPECT_FLOAT_EQ(area->life, 0);
  EXPECT_TRUE(area->timesups);
  EXPECT_TRUE(area->ReduceGateLife);
  EXPECT_FALSE(area->End);
  rt.Frame();
  EXPECT_TRUE(area->End);
  EXPECT_FALSE(area->ReduceGateLife);
  EXPECT_TRUE(Loose(gate->FirstParts) && Loose(gate->SecondParts) && Loose(gate->ThirdParts));
  EXPECT_TRUE(gate->BreakParticle->gameObject().activeSelf());
  // The freed pieces fall and are pushed away from the gate.
  Vector3 before = gate->ThirdParts[0]->position();
  rt.Frames(30);
  EXPECT_LT(gate->ThirdParts[0]->position().y, before.y);
}

TEST_F(GateTest, ALaterBurstRequestReplacesAPendingOne) {
  area->BreakGate(1.75f);
  rt.Frames(60);  // 1 s
  area->BreakGate(1.75f);
  rt.Frames(60);  // 2 s: the first request would have fired by now
  EXPECT_FALSE(area->End);
  rt.Frames(50);  // 2.83 s: 1.75 s after the second
  EXPECT_TRUE(area->End);
  EXPECT_FLOAT_EQ(area->life, 0);
}
