// The thunder arrow against the real enemy content: from the soldier it strikes, lightning hops
// on to three more, one after another, never twice to the same one, and gives each its speed
// back after the hop; alone, the struck soldier is all there is.

#include <gtest/gtest.h>

#include <vector>

#include "player/ShootingRange.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyDemage.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "player/ArrowSkinManager.h"
#include "player/ThunderArrow.h"

using namespace wb;

namespace {

struct ThunderTest : testing_player::ShootingRange {
  void SetUp() override {
    OpenRange(Vector3{0, 6.5f, -2.5f});
    GameKeys::instance->SetArrowSkin(3);
    ArrowSkinManager::instance->SetArrowSkinIndex();
  }
  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  // A soldier that lives through many hits, so the chain could come back to it.
  EnemyController& Tough(Vector3 at) {
    EnemyController& e = Soldier(at);
    e.MaxHitToTake = 100;
    return e;
  }
  // A thunder arrow strikes the soldier's body as an arrow from the bow does.
  ThunderArrow& Strike(EnemyController& e) {
    auto& A = static_cast<ThunderArrow&>(*ArrowSkinManager::instance->arrowsList[3].arrows[0]);
    A.gameObject().SetActive(true);
    A.ResetArrow();
    A.rig->SetIsKinematic(true);
    A.transform().SetPosition(e.transform().position() + Vector3{0, 1, 0});
    for (EnemyDemage* d : e.gameObject().GetComponentsInChildren<EnemyDemage>())
      if (!d->Head && !d->Shield) {
        d->Result(nullptr, &A);
        break;
      }
    return A;
  }
};

}  // namespace

TEST_F(ThunderTest, TheChainStrikesThreeMoreSoldiersOnceEachAndGivesBackTheirSpeed) {
  std::vector<EnemyController*> row;
  for (int i = 0; i < 5; ++i) row.push_back(&Tough({2.0f * float(i), 0, 12}));
  for (EnemyController* e : row) e->enemyspeed = 0.8f;
  ThunderArrow& A = Strike(*row[0]);
  EXPECT_EQ(row[0]->Hits, ArrowSkinManager::instance->GetCurrentArrowDamageNumber());
  EXPECT_FALSE(A.mesh_->enabled());

  bool slowed = false;
  float trail = 0;  // the largest trail particle seen: the trail shows along the hops
  for (int f = 0; f < 300; ++f) {
    rt.Frame();
    for (EnemyController* e : row)
      if (e->HitByThunderArrow) slowed = slowed || (e->enemyspeed < 0.05f && e->AC->animator->speed == 0.5f);
    for (const Particle& p : A.ParticleTrail.front()->particles()) trail = std::max(trail, p.size);
  }
  EXPECT_TRUE(slowed);
  EXPECT_GT(trail, 0.02f);
  EXPECT_EQ(row[0]->Hits, 8);  // the struck soldier is never a chain target
  int chained = 0;
  for (size_t i = 1; i < row.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(row[i]->Hits == 0 || row[i]->Hits == 6);
    chained += row[i]->Hits == 6;
    EXPECT_FALSE(row[i]->HitByThunderArrow);
    EXPECT_FLOAT_EQ(row[i]->enemyspeed, 0.8f);
    EXPECT_FLOAT_EQ(row[i]->AC->animator->speed, 1);
  }
  EXPECT_EQ(chained, 3);
  EXPECT_EQ(A.IJustHitNumberOfEnemies, 3);
  EXPECT_FALSE(A.ThunderParticles.front()->gameObject().activeSelf());  // the chain has ended
}

TEST_F(ThunderTest, WithNobodyElseNearTheSearchEndsAfterItsSecond) {
  EnemyController& alone = Tough({0, 0, 12});
  EnemyController& far = Tough({9, 0, 12});
  ThunderArrow& A = Strike(alone);
  Seconds(0.5f);
  EXPECT_TRUE(A.ThunderParticles.front()->gameObject().activeSelf());
  Seconds(0.7f);
  EXPECT_FALSE(A.ThunderParticles.front()->gameObject().activeSelf());
  EXPECT_EQ(far.Hits, 0);
  EXPECT_EQ(A.IJustHitNumberOfEnemies, 0);
  // A new shot of the pooled arrow starts its chain from nothing.
  A.ResetArrow();
  EXPECT_EQ(A.IJustHitNumberOfEnemies, 0);
  EXPECT_TRUE(A.struckByChain.empty());
}

TEST_F(ThunderTest, InFlightOnlyASmallLightningBallShows) {
  player.aim->xClamp = 30;
  player.bow->ArrowRange = 3;
  player.launcher->UpdateMyArrows();
  player.launcher->Launch();
  rt.Frames(20);
  int flying = 0;
  for (ArrowInfo* arrow : ArrowSkinManager::instance->arrowsList[3].arrows) {
    auto& A = static_cast<ThunderArrow&>(*arrow);
    if (!A.gameObject().activeInHierarchy() || !A.Allow) continue;
    ++flying;
    const ParticleSystem& trail = *A.ParticleTrail.front();
    EXPECT_GT(trail.particleCount(), 0) << "the trail runs, scaled to nothing";
    for (const Particle& p : trail.particles()) EXPECT_EQ(p.size, 0);
    const ParticleSystem& ball = *A.ThunderParticles.front();
    EXPECT_GT(ball.particleCount(), 0);
    for (const Particle& p : ball.particles()) EXPECT_LT(p.size, 0.08f);
  }
  EXPECT_EQ(flying, 3);
}
