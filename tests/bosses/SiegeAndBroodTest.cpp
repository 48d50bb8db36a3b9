// The catapult's stones and its death, the egg-laying spider's brood, the dragon's volleys, and
// ranged enemies that the gate holds before they could stop by themselves.

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>

#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemyCatapultController.h"
#include "bosses/EnemyCatapultWeapon.h"
#include "bosses/EnemyCatapultWeaponShootHandler.h"
#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/EnemySpiderThatLayEggsChildHandler.h"
#include "bosses/EnemySpearThrowerControlller.h"
#include "bosses/EnemySpiderThatShootController.h"
#include "bosses/EnemyTheDragonBoss.h"
#include "bosses/RangedWorld.h"
#include "content/ArrowTemplates.h"
#include "content/IndicatorBuilder.h"
#include "enemies/AnimatorController.h"
#include "interface/OffScreenIndicator.h"
#include "platform/Effects.h"

namespace wb {
namespace {

struct SiegeAndBrood : RangedWorld {
  // Sends the enemy from 6 units beyond the waypoint and waits up to 40 s for it to stop. The cast
  // is unchecked, so T must be the class that `kind` really has. It uses EXPECT because ASSERT
  // cannot be used in a function that returns a value; a kind that never stops fails the test but
  // is still returned.
  template <class T>
  T& Locked(int kind, int bossIndex = 0) {
    EnemyController& e = SendRanged(kind, waypoint->position().z + 6, bossIndex);
    Until([&] { return e.dontmove; }, 40);
    EXPECT_TRUE(e.dontmove) << "kind " << kind << " never stopped";
    return static_cast<T&>(e);
  }
  // A stone counts as flying when its Allow flag is set and it is active in the scene. The first
  // such stone is returned, or null when there is none.
  static EnemyCatapultWeapon* StoneInFlight(EnemyCatapultController& c) {
    for (const Ref<ArrowInfo>& w : c.MyWeapons)
      if (w && w->Allow && w->gameObject().activeInHierarchy()) return w->GetComponent<EnemyCatapultWeapon>();
    return nullptr;
  }
};

TEST_F(SiegeAndBrood, AStoneShotInMidAirBlowsUpThereAndTheCatapultReloads) {
  auto& catapult = Locked<EnemyCatapultController>(EnemyType::EnemyCatapult);
  EnemyCatapultWeapon* stone = nullptr;
  // The lambda stores the stone as it tests for it, so the pointer is set in the very frame the
  // wait ends.
  Until([&] { return (stone = StoneInFlight(catapult)) != nullptr; }, 5);
  ASSERT_NE(stone, nullptr);
  Seconds(0.6f);
  Vector3 at = stone->transform().position();
  // Makes sure there is still flight left to interrupt; near the gate the stone could land before
  // it met the arrow.
  ASSERT_GT(Vector3::Distance(at, level->MyGateDirection->position()), 1.5f) << "already at the gate";

  // An arrow hanging on the stone's path, a little way ahead of it.
  const std::vector<Vector3>& path = catapult.ECWSH->listPositions;
  // Finds the path point nearest to the stone, then goes two points further, stopping at the last
  // one. With the stone nearest to point 7 the arrow hangs at point 9.
  size_t ahead = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (Vector3::Distance(path[i], at) < Vector3::Distance(path[ahead], at)) ahead = i;
  ahead = std::min(ahead + 2, path.size() - 1);
  ArrowInfo* arrow = Instantiate(*ArrowTemplates::BuildKind(0), path[ahead], Quaternion::Euler(0, 90, 0));
  // Reset and activated first, then gravity is switched off, so the arrow stays on the path until
  // the stone runs into it.
  arrow->ResetArrow();
  arrow->gameObject().SetActive(true);
  arrow->rig->SetUseGravity(false);
  float life = gate->life;
  Until([&] { return stone->stop; }, 1);
  ASSERT_TRUE(stone->stop) << "the arrow never touched the stone";
  Vector3 hitAt = stone->transform().position();
  EXPECT_TRUE(stone->MidAirExplosionParticle.front()->emission.enabled);
  Seconds(0.5f);  // it finishes the step it was on, no more
  Vector3 rest = stone->transform().position();
  // The bound is the length of one path step, measured between the first two points, plus a little
  // tolerance.
  EXPECT_LT(Vector3::Distance(rest, hitAt), Vector3::Distance(path[0], path[1]) + 0.01f);
  Seconds(0.5f);
  EXPECT_LT(Vector3::Distance(stone->transform().position(), rest), 0.001f) << "it flew on";
  // 2.2 s after the hit in total, by which time the burst stone has been put away.
  Seconds(1.2f);
  EXPECT_FALSE(stone->gameObject().activeSelf());
  EXPECT_EQ(gate->life, life) << "a stone shot down hurt the gate";
  // The arm swings back and the next stone comes.
  float next = Until([&] { return gate->life < life; }, 15);
  EXPECT_LT(gate->life, life);
  EXPECT_GT(next, 5);
}

TEST_F(SiegeAndBrood, TheCatapultDiesIntoFallingPiecesAndThrowsNoMore) {
  auto& catapult = Locked<EnemyCatapultController>(EnemyType::EnemyCatapult);
  ASSERT_FALSE(catapult.RigidBodies.empty());
  // The pieces carry their weight while the catapult is still whole; death only has to release
  // them.
  for (const Ref<Rigidbody>& piece : catapult.RigidBodies) EXPECT_EQ(piece->mass(), EnemyCatapultController::kPieceMass);
  Seconds(1);
  catapult.EnemyDeath(false);
  // Checked without stepping a frame, so the pieces must be freed inside EnemyDeath.
  for (const Ref<Rigidbody>& piece : catapult.RigidBodies) {
    EXPECT_FALSE(piece->isKinematic());
    EXPECT_TRUE(piece->useGravity());
  }
  EXPECT_TRUE(catapult.ExplosionParticle.front()->emission.enabled);
  Seconds(6);  // a stone already thrown may still land
  float life = gate->life;
  // Longer than the 8 to 12 s a living catapult takes on average between two hits, so one that
  // kept throwing would show up.
  Seconds(15);
  EXPECT_EQ(gate->life, life);
}

TEST_F(SiegeAndBrood, TheBroodCountsTowardsTheGoalAndHatchesAfterTheMothersDeath) {
  // Built before the mother is sent, so the markers are there for everything that appears later.
  OffScreenIndicator& markers = IndicatorBuilder::Build();
  auto marked = [&](const EnemyController& e) {
    return std::any_of(markers.targets.begin(), markers.targets.end(), [&](const auto& t) { return t.target.get() == &e.gameObject(); });
  };
  // Read before the mother is sent, since her arrival is what raises the goal by the size of her
  // brood.
  int goal = level->totalEnemiesToKill;
  auto& mother = Locked<EnemySpiderThatLayEggsBossController>(EnemyType::EnemySpiderThatLayEggsBoss);
  const size_t brood = mother.MyChildPositions.size();
  ASSERT_GT(brood, 0u);
  EXPECT_EQ(level->totalEnemiesToKill, goal + int(brood));
  EnemySpiderThatLayEggsChildHandler& handler = *mother.ESTLECH;
  ASSERT_EQ(handler.EList.size(), brood);
  // The babies exist from the start but are inactive, so the goal can count them before they
  // hatch.
  for (const Ref<EnemyController>& baby : handler.EList) EXPECT_FALSE(baby->gameObject().activeSelf());

  mother.EnemyDeath(false);
  Seconds(2.4f);
  for (const Ref<EnemyController>& baby : handler.EList) {
    EXPECT_FALSE(baby->gameObject().activeSelf()) << "too early";
    EXPECT_FALSE(marked(*baby)) << "marked before it hatched";
  }
  // Hatching may start once 2.4 s have passed and has to be finished by 2.6 s plus 0.25 s for each
  // baby: a brood of 4 is out by 3.6 s.
  Seconds(0.2f + 0.25f * float(brood));
  for (const Ref<EnemyController>& baby : handler.EList) {
    EXPECT_TRUE(baby->gameObject().activeSelf());
    // The gate renames an enemy that reaches it, so an early baby may have lost its own name by
    // now.
    EXPECT_TRUE(baby->gameObject().name == "Baby Spider" || baby->gameObject().name == "reachedgate");
    EXPECT_TRUE(marked(*baby)) << "a hatched spider gets an off-screen marker";
  }
  EnemyController& first = *handler.EList.front();
  first.EnemyDeath(false);
  EXPECT_FALSE(marked(first)) << "its marker goes with it";
  // The last of the list is followed because the first has just been killed.
  EnemyController& last = *handler.EList.back();
  Vector3 from = last.transform().position(), to = level->MyGateDirection->position();
  Seconds(0.5f);
  EXPECT_LT(Vector3::Distance(last.transform().position(), to), Vector3::Distance(from, to)) << "babies walk to the gate";
  // Called directly to stand for a repeated death. The list must keep its size, so no baby is
  // added twice.
  mother.IDie();  // a second death hatches nothing more
  EXPECT_EQ(handler.EList.size(), brood);
}

TEST_F(SiegeAndBrood, ANewFireEventCutsTheDragonsRunningVolleyShort) {
  auto& dragon = Locked<EnemyTheDragonBoss>(EnemyType::EnemyTheDragonBoss);
  // With the animation stopped, no fire event comes from it and the two calls below are the only
  // ones.
  dragon.AC->animator->speed = 0;  // fire events by hand only
  // Gives a volley begun before the animation was stopped time to run out.
  Seconds(2.5f);
  dragon.DragonFire();
  Seconds(0.2f);
  // MyWeaponsCount is the index of the fireball in use. The pointer is kept because the index
  // moves on with the next volley.
  ArrowInfo* first = dragon.MyWeapons[size_t(dragon.MyWeaponsCount)];
  ASSERT_TRUE(first->gameObject().activeSelf());
  dragon.DragonFire();
  Seconds(0.05f);
  // Taken just after the second call, so any later movement would mean the first volley was still
  // driving its fireball.
  Vector3 left = first->transform().position();
  ArrowInfo* next = dragon.MyWeapons[size_t(dragon.MyWeaponsCount)];
  EXPECT_NE(next, first) << "the new volley takes the next fireball";
  Seconds(0.4f);
  EXPECT_LT(Vector3::Distance(first->transform().position(), left), 0.01f) << "the cut fireball flew on";
}

// Waypoints behind the gate: every kind walks into the gate area, is held there, and fights from
// where it stands.
TEST_F(SiegeAndBrood, RangedEnemiesHeldByTheGateFightFromWhereTheyStand) {
  // Ranged enemies stop 2 to 5 units before their waypoint. With the waypoint at z = -3 that is z
  // = 2 at the farthest, inside the area at z 0 to 3, so the gate takes hold of them first.
  waypoint->SetPosition({0, 0, -3});
  for (int kind : {EnemyType::MercenaryArcherWithOnlyBow, EnemyType::EnemySpearThrower, EnemyType::EnemyCatapult,
                   EnemyType::EnemyBuffaloTheDestoryerThatShootBallista}) {
    EnemyController& e = SendRanged(kind, 8);
    Until([&] { return e.dontmove; }, 40);
    ASSERT_TRUE(e.dontmove) << "kind " << kind;
    float life = gate->life;
    Until([&] { return gate->life < life; }, 15);
    EXPECT_LT(gate->life, life) << "kind " << kind << " stands silent at the gate";
    e.EnemyDeath(false);
    // Lets shots still in the air come down before the next kind starts and the gate's life is
    // read again.
    Seconds(10);
  }
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// Templates without a projectile: every step that would load or release one does nothing.
TEST_F(SiegeAndBrood, EnemiesWithoutAProjectileTemplateGoThroughTheirShotsEmptyHanded) {
  // `prefab` returns a reference to the field in which that class keeps its projectile template,
  // so the test can both clear and restore it. `shoot` calls the steps of a shot by hand, some of
  // them in an order the animation would not give, such as releasing before loading.
  struct Row {
    int kind;
    std::function<Ref<ArrowInfo>&(EnemyController&)> prefab;
    std::function<void(EnemyController&)> shoot;
  };
  const Row rows[] = {
      {EnemyType::MercenaryArcherWithOnlyBow, [](EnemyController& e) -> Ref<ArrowInfo>& { return static_cast<EnemyArcherController&>(e).ArrowPrefab; },
       [](EnemyController& e) {
         auto& a = static_cast<EnemyArcherController&>(e);
         a.ReadyMyFirstArrowShoot();
         a.ShootMyArrow();
       }},
      {EnemyType::EnemySpearThrower, [](EnemyController& e) -> Ref<ArrowInfo>& { return static_cast<EnemySpearThrowerControlller&>(e).SpearPrefab; },
       [](EnemyController& e) { static_cast<EnemySpearThrowerControlller&>(e).ThrowMySpear(); }},
      {EnemyType::EnemyBuffaloTheDestoryerThatShootBallista,
       [](EnemyController& e) -> Ref<ArrowInfo>& { return static_cast<BuffaloBossTheDestoryerThatShootBallista&>(e).WeaponPrefab; },
       [](EnemyController& e) {
         auto& b = static_cast<BuffaloBossTheDestoryerThatShootBallista&>(e);
         b.ShootMyWeapon();  // before any ready
         b.ReadyMyWeaponForShoot();
         b.ShootMyWeapon();
       }},
      {EnemyType::SpiderBossThatShoot, [](EnemyController& e) -> Ref<ArrowInfo>& { return static_cast<EnemySpiderThatShootController&>(e).WeaponPrefab; },
       [](EnemyController& e) {
         auto& s = static_cast<EnemySpiderThatShootController&>(e);
         s.ShootMyWeapon();
         s.ReadyMyFirstWeaponShoot();
         s.ShootMyWeapon();
       }},
      {EnemyType::EnemyTheDragonBoss, [](EnemyController& e) -> Ref<ArrowInfo>& { return static_cast<EnemyTheDragonBoss&>(e).WeaponPrefab; },
       [](EnemyController& e) { static_cast<EnemyTheDragonBoss&>(e).DragonFire(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    // A kind can have several looks and any of them may be the one sent, so the template is
    // cleared in all of them.
    std::vector<EnemyController*> looks;
    for (auto& p : em->PrefabsOf(EnemyType::Type(r.kind))->Prefabs) looks.push_back(p.EnemyPrefab);
    Ref<ArrowInfo> kept = r.prefab(*looks.front());
    for (EnemyController* t : looks) r.prefab(*t) = nullptr;
    // The enemy has to be made while the templates are empty. They are put back right afterwards,
    // so only this enemy goes without and later users of the prefabs find them filled.
    EnemyController& e = SendRanged(r.kind, 20);
    for (EnemyController* t : looks) r.prefab(*t) = kept;
    float life = gate->life;
    r.shoot(e);
    // Time for a projectile to fly, had one been released in spite of the empty template.
    Seconds(2);
    EXPECT_EQ(gate->life, life);
    // Switched off and not killed, so it takes no part while the next kind is tried.
    e.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace wb
