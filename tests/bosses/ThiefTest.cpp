// The thief: it plants its bomb by the gate, the blast costs the gate its damage once and kills
// it; hit on the way, it runs.

#include <gtest/gtest.h>

#include "bosses/EnemyBombController.h"
#include "bosses/EnemyThiefController.h"
#include "bosses/RangedWorld.h"
#include "enemies/EnemyDemage.h"

namespace wb {
namespace {

struct Thief : RangedWorld {
  EnemyThiefController& SendThief(float start) {
    return static_cast<EnemyThiefController&>(SendRanged(EnemyType::EnemyThiefThatPlaceBomb, start));
  }
};

TEST_F(Thief, PlantsTheBombWhichCostsTheGateItsDamageOnceAndKillsIt) {
  // Its waypoint by the gate: the gate area holds it before it gets there, and it plants there.
  waypoint->SetPosition({0, 0, 1.8f});
  EnemyThiefController& thief = SendThief(6);
  const float damage = thief.doordamage;
  Until([&] { return thief.Locked; }, 30);
  ASSERT_TRUE(thief.Locked);
  EnemyBombController& bomb = *thief.bomb;
  EXPECT_TRUE(bomb.gameObject().activeSelf());
  EXPECT_EQ(bomb.transform().parent(), nullptr) << "the planted bomb stays where it was put";
  Vector3 planted = bomb.transform().position();

  float before = gate->life;
  Until([&] { return bomb.Detonated; }, 10);
  ASSERT_TRUE(bomb.Detonated) << "the fuse never burnt down";
  EXPECT_FLOAT_EQ(before - gate->life, damage);
  EXPECT_FALSE(bomb.BombMesh->gameObject().activeSelf());
  Seconds(1.1f);
  EXPECT_TRUE(thief.dead);
  Seconds(6);
  EXPECT_FLOAT_EQ(before - gate->life, damage) << "one bomb, one blast";
  EXPECT_EQ(bomb.transform().position(), planted);
}

TEST_F(Thief, AThiefHitOnItsWayRunsAndAThiefKilledFirstPlantsNothing) {
  EnemyThiefController& thief = SendThief(20);
  Seconds(1);
  const float walk = thief.enemyspeed;
  EnemyDemage* body = Part(thief, false);
  ASSERT_NE(body, nullptr);
  thief.MaxHitToTake = 5;
  body->EnemyBeingHitByArrowDirect(1);
  EXPECT_FALSE(thief.dead);
  EXPECT_FLOAT_EQ(thief.enemyspeed, EnemyThiefController::kRunSpeed);
  EXPECT_GT(thief.enemyspeed, walk);

  thief.EnemyDeath(false);
  float life = gate->life;
  Seconds(20);
  EXPECT_FALSE(thief.bomb->gameObject().activeSelf());
  EXPECT_EQ(gate->life, life);
}

}  // namespace
}  // namespace wb
