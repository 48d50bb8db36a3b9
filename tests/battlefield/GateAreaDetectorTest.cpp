#include <gtest/gtest.h>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "content/GateModel.h"
#include "core/EnemyStandIns.h"
#include "core/LevelInfo.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Time.h"

using namespace wb;

namespace {

struct GateTest : ::testing::Test {
  // Declared first so that it exists before the constructor creates any game object, and is
  // destroyed after the other members.
  Runtime rt;
  LevelInfo* level = nullptr;
  GateAreaDetector* area = nullptr;
  GateInfo* gate = nullptr;
  EnemyManager* enemies = nullptr;

  // Pitched by 20 degrees on purpose, so that a test can see the arrival set the enemy upright.
  // Both the tag and the component are needed for the gate area to accept it.
  EnemyController& Enemy(EnemyType::Type kind, Vector3 at = {0, 0, 2.5f}) {
    GameObject* go = GameObject::Create("enemy", &enemies->transform());
    go->tag = "Enemy";
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles({20, 180, 0});
    EnemyController& ec = go->AddComponent<EnemyController>();
    ec.MyType.enemyType = kind;
    return ec;
  }
  // True only if each piece is kinematic and without gravity. An empty set passes, so the model
  // test checks for emptiness separately.
  static bool Held(const std::vector<Ref<Rigidbody>>& set) {
    for (auto& piece : set)
      if (!piece->isKinematic() || piece->useGravity()) return false;
    return true;
  }
  // Not the opposite of Held: a set that is partly released, or kinematic with gravity on, is
  // neither. An empty set passes here as well.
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
    GameObject* inside = GameObject::Create("inside", &root->transform());
    // Enemies approach from positive z, so this point lies beyond the gate. It is where attackers
    // end up once the gate is broken.
    inside->transform().SetPosition({0, 0, -8});
    level->InsideGateDirection = &inside->transform();
    enemies = &MakeStandInEnemyManager(rt, 1);
    // The life is set before the first frame because the bar takes its colour for full life on
    // that frame.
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
  // The sets do not add up: a blow that takes the damage past 50 % frees the second set and leaves
  // the first one held, as in 11.5 -> 7.4. The colour follows the life left and the pieces follow
  // the damage, so 8 of 15 is still green with the first set already broken.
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
    // All rows share one gate, so the flags are cleared here and the pieces are held again at the
    // end of each pass.
    gate->FirstPartsBreak = gate->SecondPartsBreak = false;
    area->life = c.from;
    // The limits 11.25, 7.5 and 3.75 are exact in float, and so are their differences from 15, so
    // these rows land precisely on a threshold.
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
  // Checked first because Held is also true for a set with no pieces.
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
  // One unit of life is left after the first hit, so this one would take it to -2; the life stops
  // at 0.
  area->HitOnDoor(3, nullptr);
  EXPECT_FLOAT_EQ(area->life, 0);
  EXPECT_TRUE(area->timesups);
  // The hit only marks the life as used up. The burst itself waits for the next frame, which sets
  // End and clears ReduceGateLife again.
  EXPECT_TRUE(area->ReduceGateLife);
  EXPECT_FALSE(area->End);
  rt.Frame();
  EXPECT_TRUE(area->End);
  EXPECT_FALSE(area->ReduceGateLife);
  EXPECT_TRUE(Loose(gate->FirstParts) && Loose(gate->SecondParts) && Loose(gate->ThirdParts));
  EXPECT_TRUE(gate->BreakParticle->gameObject().activeSelf());
  // The freed pieces fall and are pushed away from the gate.
  Vector3 before = gate->ThirdParts[0]->position();
  // Half a second of falling.
  rt.Frames(30);
  EXPECT_LT(gate->ThirdParts[0]->position().y, before.y);
}

// The second request, made at 1 s, is due at 2.75 s. The first would have been due at 1.75 s, so a
// gate still whole at 2 s proves that it was dropped.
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

TEST_F(GateTest, ASoldierAtTheGateIsHeldThereToStrikeAndCountedInside) {
  EnemyController& soldier = Enemy(EnemyType::NormalEnemyWithWeapon);
  area->OnArrival(soldier.gameObject());
  EXPECT_EQ(soldier.gameObject().name, "reachedgate");
  EXPECT_EQ(level->GateInsideCount, 1);
  ASSERT_EQ(area->myenemyList.size(), 1u);
  EXPECT_TRUE(area->ReduceGateLife);
  EXPECT_FALSE(soldier.dontmove);
  // Just over one second. The soldier is not held at the moment of arrival but some time within
  // this span, and by then its 20 degree pitch is gone.
  rt.Frames(61);
  EXPECT_TRUE(soldier.dontmove);
  EXPECT_NEAR(soldier.transform().eulerAngles().x, 0, 0.01f);
  // Marked as handled: coming in again changes nothing.
  area->OnArrival(soldier.gameObject());
  EXPECT_EQ(level->GateInsideCount, 1);
  EXPECT_EQ(area->myenemyList.size(), 1u);
}

TEST_F(GateTest, TheDemonBossBurstsTheGateAtFullLife175SecondsAfterItArrives) {
  EnemyController& demon = Enemy(EnemyType::EnemyDemonBoss);
  area->OnArrival(demon.gameObject());
  // This boss takes another path than a soldier: the area is renamed instead of the enemy, nothing
  // is added to myenemyList, and it is upright at once.
  EXPECT_EQ(area->gameObject().name, "BossisHere");
  EXPECT_NE(demon.gameObject().name, "reachedgate");
  EXPECT_TRUE(area->myenemyList.empty());
  EXPECT_NEAR(demon.transform().eulerAngles().x, 0, 0.01f);
  // 1.75 s is 105 frames, so the two checks stand one frame before it and one after.
  rt.Frames(104);  // 1.733 s
  EXPECT_FALSE(area->End);
  rt.Frames(2);  // 1.767 s
  EXPECT_TRUE(area->End);
  EXPECT_FLOAT_EQ(area->life, 0);
}

TEST_F(GateTest, TheWolfBossStrikesLikeASoldierAndIsNotCarriedInside) {
  EnemyController& wolf = Enemy(EnemyType::EnemyWolfBoss);
  area->OnArrival(wolf.gameObject());
  EXPECT_EQ(wolf.gameObject().name, "reachedgate");
  // It gets the same name as a soldier but is left out of myenemyList, whose entries are the ones
  // taken inside when the gate breaks.
  EXPECT_TRUE(area->myenemyList.empty());
  // Two seconds, longer than the 1.75 s after which the demon boss would have burst the gate.
  rt.Frames(120);
  EXPECT_FALSE(area->End);
}

TEST_F(GateTest, AfterTheLifeRanOutArrivalsChangeNothingAndTheAttackersWalkInThroughTheBrokenGate) {
  EnemyController& first = Enemy(EnemyType::NormalEnemyNoWeapon, {-1, 0, 2});
  area->OnArrival(first.gameObject());
  area->HitOnDoor(15, nullptr);
  // This enemy arrives after the life is gone but before the frame that bursts the gate. It is
  // already ignored: it keeps its name and the count stays at 1.
  EnemyController& late = Enemy(EnemyType::NormalEnemyNoWeapon);
  area->OnArrival(late.gameObject());
  EXPECT_EQ(late.gameObject().name, "enemy");
  EXPECT_EQ(level->GateInsideCount, 1);
  rt.Frame();
  ASSERT_TRUE(area->End);
  // The attacker is put under a new object that does the travelling, and that object in turn hangs
  // under the enemy manager.
  Transform* carrier = first.transform().parent();
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->gameObject().name, "InsideGate");
  EXPECT_EQ(carrier->parent(), &enemies->transform());
  // Just over three seconds, after which the carrier has to be at the inside point.
  rt.Frames(3 * 60 + 2);
  EXPECT_LT(Vector3::Distance(carrier->position(), {0, 0, -8}), 0.01f);
  EXPECT_EQ(late.transform().parent(), &enemies->transform());  // never reached the list
}

TEST_F(GateTest, WhatIsNotAnEnemyIsIgnored) {
  // The three objects lack the tag and the component, the tag only, and the component only. Either
  // one missing is enough to be ignored.
  GameObject* stone = GameObject::Create("stone");
  area->OnArrival(*stone);
  GameObject* untagged = GameObject::Create("untagged");
  untagged->AddComponent<EnemyController>();
  area->OnArrival(*untagged);
  GameObject* tagged = GameObject::Create("tagged");
  tagged->tag = "Enemy";
  area->OnArrival(*tagged);
  EXPECT_EQ(level->GateInsideCount, 0);
  EXPECT_FALSE(area->ReduceGateLife);
}

namespace {
// Walks its character controller towards the gate, as an enemy does.
class Walker : public Component {
  WB_COMPONENT(Walker)
 public:
  void Update() override {
    // Two units per second towards the gate, whatever the frame length.
    if (auto* cc = GetComponent<CharacterController>()) cc->Move({0, 0, -2 * Time::deltaTime()});
  }
};
}  // namespace

TEST_F(GateTest, AnEnemyWalkingIntoTheAreaVolumeArrives) {
  BoxCollider& volume = area->gameObject().AddComponent<BoxCollider>();
  // Three deep and centred on z = 1.5, the volume spans z 0 to 3; four high and centred on y = 2,
  // it spans y 0 to 4.
  volume.SetSize({6, 4, 3});
  volume.SetIsTrigger(true);
  area->transform().SetPosition({0, 2, 1.5f});
  EnemyController& soldier = Enemy(EnemyType::NormalEnemyWithWeapon, {0, 1.1f, 9});
  soldier.gameObject().AddComponent<CharacterController>();
  soldier.gameObject().AddComponent<Walker>();
  // From z = 9 at two units per second the soldier is at about z = 7 after one second, well
  // outside. After three seconds its centre is near z = 3, so the front of its body has already
  // crossed the edge.
  rt.Frames(60);
  EXPECT_EQ(level->GateInsideCount, 0);
  rt.Frames(2 * 60);
  EXPECT_EQ(level->GateInsideCount, 1);
  EXPECT_EQ(soldier.gameObject().name, "reachedgate");
}
