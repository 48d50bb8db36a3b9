// The poison arrow against the real enemy content: one arrow slows a 30-toughness wolf boss,
// clings to it three times its size and, with its cloud and its timer's blow, kills it; a second
// arrow on a poisoned enemy only restarts the timer; on the ground it poisons nobody.

#include <gtest/gtest.h>

#include "player/ShootingRange.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyDemage.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "player/ArrowSkinManager.h"
#include "player/PoisonArrow.h"

using namespace wb;

namespace {

struct PoisonTest : testing_player::ShootingRange {
  int used = 0;
  void SetUp() override {
    OpenRange(Vector3{0, 6.5f, -2.5f});
    GameKeys::instance->SetArrowSkin(6);
    ArrowSkinManager::instance->SetArrowSkinIndex();
  }
  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  EnemyController& Enemy(int kind, Vector3 at) {
    EnemyType t;
    t.enemyType = EnemyType::Type(kind);
    EnemyController* e = em->GetEnemyPrefab(t);
    e->transform().SetParent(&em->transform());
    e->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    e->dontmove = true;
    rt.Frames(30);
    return *e;
  }
  PoisonArrow& Pooled(Vector3 at) {
    auto& A = static_cast<PoisonArrow&>(*ArrowSkinManager::instance->arrowsList[6].arrows[size_t(used++)]);
    A.gameObject().SetActive(true);
    A.ResetArrow();
    A.rig->SetIsKinematic(true);
    A.transform().SetPosition(at);
    return A;
  }
  PoisonArrow& Strike(EnemyController& e) {
    PoisonArrow& A = Pooled(e.transform().position() + Vector3{0, 1, 0});
    for (EnemyDemage* d : e.gameObject().GetComponentsInChildren<EnemyDemage>())
      if (!d->Head && !d->Shield) {
        d->Result(nullptr, &A);
        break;
      }
    return A;
  }
};

}  // namespace

TEST_F(PoisonTest, OneArrowSlowsAndKillsAThirtyToughnessBoss) {
  EnemyController& wolf = Enemy(int(EnemyType::Type::EnemyWolfBoss), {0, 0, 14});
  ASSERT_EQ(wolf.MaxHitToTake, 30);
  ASSERT_TRUE(wolf.AmIBoss());
  wolf.enemyspeed = 1.1f;
  PoisonArrow& A = Strike(wolf);
  EXPECT_EQ(wolf.Hits, 18);
  Seconds(0.7f);  // past the cloud's random delay
  EXPECT_TRUE(wolf.HitByPoison || wolf.dead);
  EXPECT_EQ(wolf.FirstPoisonArrow.get() == &A || wolf.dead, true);
  EXPECT_FLOAT_EQ(wolf.myCurrentSpeed, 1.1f);
  const ParticleSystem& bubbles = *A.PoisonArrowParticle;
  EXPECT_FLOAT_EQ(bubbles.transform().localScale().x, 3);
  ASSERT_GT(bubbles.particleCount(), 0);
  for (const Particle& p : bubbles.particles()) EXPECT_GE(p.size, 3 * bubbles.main.startSize.min - 1e-4f) << "bubbles three times their size";
  Seconds(1.8f);
  EXPECT_TRUE(wolf.dead);
}

TEST_F(PoisonTest, ASecondArrowOnAPoisonedEnemyOnlyRestartsTheTimer) {
  EnemyController& boss = Enemy(int(EnemyType::Type::EnemyWolfBoss), {0, 0, 14});
  boss.MaxHitToTake = 1000;  // lives through everything here
  boss.enemyspeed = 1.1f;
  PoisonArrow& first = Strike(boss);
  Seconds(0.7f);
  ASSERT_TRUE(boss.HitByPoison);
  EXPECT_FLOAT_EQ(boss.enemyspeed, PoisonArrow::kPoisonedSpeed);
  EXPECT_EQ(boss.AC->animator->speed, 0.5f);
  ASSERT_EQ(boss.FirstPoisonArrow.get(), &first);
  Transform& clinging = first.PoisonArrowParticle->transform();
  EXPECT_EQ(clinging.parent(), boss.PoisonBone.get());
  EXPECT_TRUE(clinging.gameObject().activeSelf());
  EXPECT_GT(first.PoisonArrowParticle->particleCount(), 10);  // bubbling on the boss

  Strike(boss);
  Seconds(0.7f);
  EXPECT_EQ(boss.FirstPoisonArrow.get(), &first);
  EXPECT_FLOAT_EQ(boss.myCurrentSpeed, 1.1f);  // not the poisoned speed
  EXPECT_EQ(clinging.parent(), boss.PoisonBone.get());
  // The timer runs about 1.5 s from the last arrow; then the enemy is itself again and the
  // clinging poison is back on its arrow.
  Seconds(1.5f);
  EXPECT_FALSE(boss.HitByPoison);
  EXPECT_FLOAT_EQ(boss.enemyspeed, 1.1f);
  EXPECT_EQ(boss.AC->animator->speed, 1);
  EXPECT_EQ(clinging.parent(), &first.transform());
  EXPECT_FALSE(clinging.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(clinging.localScale().x, 1);
}

TEST_F(PoisonTest, OnTheGroundTheCloudBurstsButPoisonsNobody) {
  EnemyController& soldier = Enemy(0, {3, 0, 14});
  PoisonArrow& A = Pooled({0, 0, 14});
  ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
  Seconds(0.8f);
  EXPECT_TRUE(A.PoisonHitParticles.front()->gameObject().activeSelf());
  EXPECT_EQ(A.PoisonHitParticles.front()->transform().parent(), nullptr);
  EXPECT_FALSE(soldier.HitByPoison);
  EXPECT_FALSE(A.PoisonArrowParticle->gameObject().activeSelf());
}
