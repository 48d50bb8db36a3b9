// The kinds no upgrade selects: the grenade arrow throws its two bomblets, which roll, hurt the
// enemies their zone reaches and blast; the rock arrow drops its rocks where it lands.

#include <gtest/gtest.h>

#include "player/ShootingRange.h"
#include "content/ArrowTemplates.h"
#include "player/ArrowSkinManager.h"
#include "player/GrenadeArrow.h"
#include "player/GrenadeBomb.h"
#include "player/RockArrow.h"

using namespace wb;

namespace {

struct GrenadeRockTest : testing_player::ShootingRange {
  void SetUp() override { OpenRange(Vector3{0, 6.5f, -2.5f}); }
  // Frames are counted at 60 a second, and the added half rounds to the nearest frame instead of
  // cutting off: 0.3 s is 18 frames.
  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  template <class T>
  T& Landed(int index, Vector3 at) {
    // The cast is unchecked, so T must match the kind that the index builds: 8 goes with
    // GrenadeArrow and 7 with RockArrow.
    auto* A = static_cast<T*>(Instantiate(*ArrowTemplates::BuildKind(index), at, Quaternion::Euler(90, 0, 0)));
    A->gameObject().SetActive(true);
    // The reset comes before the body is frozen and its collider turned off, so that nothing the
    // reset restores can undo the resting state.
    A->ResetArrow();
    A->rig->SetIsKinematic(true);
    A->col->SetEnabled(false);
    A->transform().SetPosition(at);
    return *A;
  }
};

}  // namespace

TEST_F(GrenadeRockTest, TheGrenadeThrowsTwoBombletsThatRollAwayAndBlast) {
  auto& A = Landed<GrenadeArrow>(8, {0, 0.05f, 12});
  ASSERT_EQ(A.grenades.size(), 2u);
  for (const Ref<GrenadeBomb>& b : A.grenades) EXPECT_FALSE(b->gameObject().activeSelf());
  Seconds(0.3f);  // the pointer spins meanwhile
  ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
  Seconds(0.5f);
  for (const Ref<GrenadeBomb>& b : A.grenades) {
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(b->rig->isKinematic());
    EXPECT_NEAR(b->transform().localScale().x, GrenadeBomb::kThrowScale, 1e-4f);
  }
  // By now 2 s have passed since the hit. The larger of the two distances is compared, so one
  // bomblet rolling more than half a metre is enough.
  Seconds(1.5f);
  float travelled = 0;
  for (const Ref<GrenadeBomb>& b : A.grenades)
    travelled = std::max(travelled, Vector3::Distance(b->transform().position(), {0, 0, 12}));
  EXPECT_GT(travelled, 0.5f);
  // At 4.5 s after the hit both bomblets must be hidden and their zones shrunk to nothing, so that
  // they can hurt nobody any more.
  Seconds(2.5f);
  for (const Ref<GrenadeBomb>& b : A.grenades) {
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(b->collider_->transform().localScale().x, 0);
  }
}

// A bomblet's open zone gives an enemy that is not killed outright by blasts a hit of 5.
TEST_F(GrenadeRockTest, ABombletsZoneHitsABossForFive) {
  EnemyType t;
  t.enemyType = EnemyType::Type::EnemyWolfBoss;
  EnemyController& wolf = *em->GetEnemyPrefab(t);
  wolf.transform().SetParent(&em->transform());
  wolf.transform().SetPositionAndRotation({0, 0, 12}, Quaternion::Euler(0, 180, 0));
  wolf.dontmove = true;
  rt.Frames(30);
  auto& A = Landed<GrenadeArrow>(8, {0, 0.05f, 12});
  GrenadeBomb& bomb = *A.grenades[0];
  bomb.gameObject().SetActive(true);
  // The bomblet leaves its arrow before it is scaled, so the throw scale is its world scale and
  // the zone's size is the product of the two constants. Opening the zone by hand skips the throw
  // and keeps the bomblet beside the wolf.
  bomb.transform().SetParent(nullptr, true);
  bomb.transform().SetPosition(A.transform().position());
  bomb.transform().SetLocalScale(Vector3::one() * GrenadeBomb::kThrowScale);
  bomb.collider_->transform().SetLocalScale(Vector3::one() * GrenadeBomb::kZoneScale);
  rt.Frames(3);
  // Three frames pass with the zone open and the count is still exactly 5, so the zone hits once
  // and not once per frame.
  EXPECT_EQ(wolf.Hits, 5);
  EXPECT_FALSE(wolf.dead);
}

TEST_F(GrenadeRockTest, TheRockArrowDropsItsRocksFromAboveWhereItLands) {
  auto& A = Landed<RockArrow>(7, {0, 0.05f, 12});
  ASSERT_EQ(A.RockRig.size(), 3u);
  for (const Ref<Collider>& r : A.Rocks) EXPECT_FALSE(r->gameObject().activeSelf());
  ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
  for (size_t i = 0; i < A.Rocks.size(); ++i) {
    EXPECT_TRUE(A.Rocks[i]->gameObject().activeSelf());
    // The rocks start 2 m above the arrow, which lies at 0.05: 0.05 + 2 = 2.05. No frame has run
    // since the effect, so they have not begun to fall.
    EXPECT_NEAR(A.Rocks[i]->transform().position().y, 2.05f, 1e-3f);
    EXPECT_FALSE(A.RockRig[i]->isKinematic());
  }
  Seconds(2.5f);
  for (const Ref<Collider>& r : A.Rocks) EXPECT_LT(r->transform().position().y, 1.0f);
  // The reset must hide the fallen rocks and hang them under the arrow again; otherwise they would
  // stay behind where they fell.
  A.ResetArrow();
  for (const Ref<Collider>& r : A.Rocks) {
    EXPECT_FALSE(r->gameObject().activeSelf());
    EXPECT_EQ(r->transform().parent(), &A.transform());
  }
}
