/*
 * Checks the volumes that act on what enters them (waypoint turns, kill counting, ground death,
 * water splashes and action relays) and the shield that catches arrows. Some tests call a handler
 * such as Redirect, Swallow, Splash or Catch directly, which isolates its rule; others let an
 * enemy from Send() walk into the volume while frames are stepped, so that trigger detection takes
 * part too. Several handlers leave a mark in the object's name or tag, and the tests rely on that
 * mark to tell a first contact from a repeated one.
 */
#include <gtest/gtest.h>

#include "EnemyWorld.h"
#include "content/BattlefieldObjectsBuilder.h"
#include "content/PlayerRig.h"
#include "enemies/ChangeDirectionofEnemy.h"
#include "enemies/GenericTriggerEnter.h"
#include "enemies/OnEnableDisable.h"
#include "enemies/GroundDeath.h"
#include "enemies/IncreaseEnemyCountTrigger.h"
#include "enemies/ShieldHandler.h"
#include "enemies/WaterTrigger.h"
#include "player/ArrowInfo.h"

namespace wb {
namespace {

struct PathTriggers : EnemyWorld {
  // A path trigger as a level places it: a box on the hazard layer that enemy roots enter.
  template <class T>
  T& Volume(Vector3 at, Vector3 size = {8, 3, 1}) {
    // EnemyWorld::SetUp() does not call this itself, so every volume does so before it is put on
    // the hazard layer.
    BattlefieldObjectsBuilder::SetUpLayers();
    GameObject* go = GameObject::Create("Trigger");
    go->layer = BattlefieldObjectsBuilder::kHazardLayer;
    go->transform().SetPosition(at);
    auto& box = go->AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return go->AddComponent<T>();
  }
  Transform& Point(Vector3 at) {
    GameObject* go = GameObject::Create("Waypoint");
    go->transform().SetPosition(at);
    return go->transform();
  }
  // Counts 60 frames to the second, so Walk(4) steps 240 frames. A part of a frame is dropped.
  void Walk(float seconds) { rt.Frames(int(seconds * 60)); }
};

TEST_F(PathTriggers, ARestrictedPointRedirectsAnEnemyOnceInAllAndAnUnrestrictedOneEveryTime) {
  Transform& a = Point({5, 0, 0});
  Transform& b = Point({-5, 0, 0});
  auto& restricted = GameObject::Create("R1")->AddComponent<ChangeDirectionofEnemy>();
  restricted.Direction = &a;
  auto& restricted2 = GameObject::Create("R2")->AddComponent<ChangeDirectionofEnemy>();
  restricted2.Direction = &b;
  auto& free = GameObject::Create("F")->AddComponent<ChangeDirectionofEnemy>();
  free.DoNotRestrictCollision = true;
  free.Direction = &b;

  EnemyController& e = Send(0);
  restricted.Redirect(e.gameObject());
  EXPECT_EQ(e.Direction.get(), &a);
  // The new name is the mark of a restricted turn. It stays on the enemy and not on the trigger,
  // which is why restricted2, a separate component that has not been used, must refuse it as well.
  EXPECT_EQ(e.gameObject().name, "a");
  restricted2.Redirect(e.gameObject());
  EXPECT_EQ(e.Direction.get(), &a) << "a second restricted point leaves a marked enemy alone";
  free.Redirect(e.gameObject());
  EXPECT_EQ(e.Direction.get(), &b);
  restricted.Direction = &a;
  // The enemy is already heading for b, so the free point is aimed at a; a second entry with the
  // old target would look the same whether it worked or not.
  free.Direction = &a;
  free.Redirect(e.gameObject());
  EXPECT_EQ(e.Direction.get(), &a) << "an unrestricted point redirects on every entry";
}

TEST_F(PathTriggers, IgnoreArcherLeavesThrowersOnTheirWayAndSomeKindsNeverTurn) {
  Transform& bend = Point({9, 0, 9});
  auto& turn = GameObject::Create("Turn")->AddComponent<ChangeDirectionofEnemy>();
  turn.Direction = &bend;
  // Leaves the once-only rule out of play, so that only the kind and ignoreArcher can decide a
  // case.
  turn.DoNotRestrictCollision = true;
  const struct {
    int kind;
    bool ignoreArcher, turns;
  } cases[] = {
      {1, true, true},    // a soldier
      {15, true, false},  // the archer
      {19, true, false},  // the spear thrower
      {22, true, false},  // the catapult
      {29, true, false},  // the ballista buffalo
      {15, false, true},  // archers turn where the point does not ignore them
      {17, false, false}, {21, false, false}, {25, false, false},  // the thief, ballista boss and dragon keep their path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.ignoreArcher ? " ignoreArcher" : ""));
    EnemyController& e = Send(c.kind, {float(c.kind) * 4, 0, 30});
    // An enemy that keeps its path must still have the direction it was sent with, whatever that
    // was, so it is noted before the redirect.
    Transform* before = e.Direction;
    turn.ignoreArcher = c.ignoreArcher;
    turn.Redirect(e.gameObject());
    EXPECT_EQ(e.Direction.get(), c.turns ? &bend : before);
  }
}

TEST_F(PathTriggers, AnEnemyWalkingThroughAPointTurnsToItsWaypoint) {
  // The new waypoint lies far to the side, at x -30 and level with the volume in z. The path ahead
  // runs along x 0, so any clear move in x shows that the enemy has turned.
  Transform& side = Point({-30, 0, 16});
  Volume<ChangeDirectionofEnemy>({0, 1.5f, 16}).Direction = &side;
  Transform& ahead = Point({0, 0, -20});
  EnemyController& e = Send(1, {0, 0, 20});
  // Set by hand after Send(), so that the enemy walks straight from z 20 towards z -20 and crosses
  // the volume at z 16.
  e.Direction = &ahead;
  e.enemyspeed = 3;
  Walk(4);
  EXPECT_EQ(e.Direction.get(), &side);
  EXPECT_LT(e.transform().position().x, -3) << "it walks off towards the new waypoint";
}

TEST_F(PathTriggers, ACountingVolumeCountsAnEnemyTwiceAndOnlyOnce) {
  // Both volumes lie on the same straight path, at z 16 and then z 12. The first adds two to the
  // count and changes the tag; if the second ignored the tag, the total would be 4 and not 2.
  Volume<IncreaseEnemyCountTrigger>({0, 1.5f, 16});
  Volume<IncreaseEnemyCountTrigger>({0, 1.5f, 12});
  Transform& ahead = Point({0, 0, -20});
  EnemyController& e = Send(1, {0, 0, 20});
  e.Direction = &ahead;
  e.enemyspeed = 3;
  Walk(4);
  EXPECT_EQ(level->EnemiesKillCount, 2) << "the second volume sees it retagged";
  EXPECT_EQ(e.gameObject().tag, "Un");
}

TEST_F(PathTriggers, ADeathZoneSwallowsWhatFallsInButNotTheDead) {
  Volume<GroundDeath>({0, 1.5f, 16}, {8, 3, 3});
  Transform& ahead = Point({0, 0, -20});
  EnemyController& walker = Send(1, {0, 0, 20});
  walker.Direction = &ahead;
  walker.enemyspeed = 3;
  Walk(3);
  EXPECT_FALSE(walker.gameObject().activeSelf());
  EXPECT_EQ(walker.gameObject().name, "ground death");
  // The zone switches the enemy off and counts it by itself. Code that looks only at dead will not
  // see this enemy as killed.
  EXPECT_FALSE(walker.dead) << "its own death step does not run";
  EXPECT_EQ(level->EnemiesKillCount, 1);

  GameObject* corpse = GameObject::Create("Dead");
  // Swallow() is called directly, so the place of the volume does not matter. The object has no
  // enemy component, only the name "Dead", and that must be enough to leave it active and
  // uncounted.
  Volume<GroundDeath>({40, 0, 0}).Swallow(*corpse);
  EXPECT_TRUE(corpse->activeSelf());
  EXPECT_EQ(level->EnemiesKillCount, 1);
}

TEST_F(PathTriggers, SomethingFallingIntoWaterSplashesOnceAtTheSurfaceAbove) {
  gm->WaterSplashPrefab = PlayerRig::WaterSplashTemplate();
  // Comes after the prefab has been assigned, as the splash is to be made from it.
  gm->CreateSplash();
  // A pond as levels build it: the water under the surface, a thin surface trigger above it.
  GameObject* water = GameObject::Create("Water");
  // With a height of 1 the box reaches from y -1 to 0, so its top is at the YPos set below. The
  // surface trigger, 0.04 thick around y 0.06, lies just clear of it.
  water->transform().SetPosition({0, -0.5f, 10});
  auto& volume = water->AddComponent<BoxCollider>();
  volume.SetSize({6, 1, 6});
  volume.SetIsTrigger(true);
  auto& pond = water->AddComponent<WaterTrigger>();
  pond.YPos = 0;
  GameObject* surface = GameObject::Create("Water Surface");
  surface->transform().SetPosition({0, 0.06f, 10});
  auto& top = surface->AddComponent<BoxCollider>();
  top.SetSize({6, 0.04f, 6});
  top.SetIsTrigger(true);
  rt.Frame();

  GameObject* arrow = GameObject::Create("Arrow");
  arrow->tag = "Arrow";
  // Below the surface, to show where the splash goes: x and z follow the arrow, while y is YPos,
  // so -0.3 becomes 0.
  arrow->transform().SetPosition({1.5f, -0.3f, 11});
  pond.Splash(*arrow);
  ASSERT_TRUE(pond.t);
  EXPECT_EQ(pond.t->gameObject().name, "WaterUsed");
  EXPECT_NEAR(pond.pos.x, 1.5f, 1e-3f);
  EXPECT_NEAR(pond.pos.y, 0, 1e-6f);
  EXPECT_NEAR(pond.pos.z, 11, 1e-3f);
  EXPECT_EQ(arrow->name, "Used");
  Transform* firstSplash = pond.t;
  // Moved before the second call, because a repeated splash would then show up as x -2 in pos.
  arrow->transform().SetPosition({-2, -0.3f, 9});
  pond.Splash(*arrow);
  EXPECT_EQ(pond.t.get(), firstSplash) << "one splash per object";
  EXPECT_NEAR(pond.pos.x, 1.5f, 1e-3f);
  // A pooled arrow taken again is a new flight: it may splash again.
  GameObject* pooled = GameObject::Create("Arrow");
  ArrowInfo& again = pooled->AddComponent<ArrowInfo>();
  pooled->name = "Used";
  // Has to clear the "Used" name set just above; with that name left on, the pond would take the
  // arrow for one that has already splashed.
  again.ResetArrow();
  pooled->transform().SetPosition({-2, -0.3f, 9});
  pond.Splash(*pooled);
  EXPECT_NEAR(pond.pos.x, -2, 1e-3f);

  GameObject* stone = GameObject::Create("Stone");  // neither arrow, enemy nor head
  stone->transform().SetPosition({0, -0.3f, 10});
  pond.Splash(*stone);
  EXPECT_EQ(stone->name, "Stone");
}

TEST_F(PathTriggers, TheRelaysRunTheirActionsForTheirTagAndOnEveryEnableAndDisable) {
  int entered = 0, on = 0, off = 0;
  GenericTriggerEnter& relay = Volume<GenericTriggerEnter>({0, 1, 10});
  // Two actions share one counter, so a single entry must add 2; running just the first would give
  // 1.
  relay.Action = {[&] { ++entered; }, [&] { ++entered; }};
  GameObject* arrow = GameObject::Create("Arrow");
  arrow->tag = "Arrow";
  auto& arrowBox = arrow->AddComponent<BoxCollider>();
  GameObject* stone = GameObject::Create("Stone");
  auto& stoneBox = stone->AddComponent<BoxCollider>();
  relay.OnTriggerEnter(stoneBox);
  EXPECT_EQ(entered, 0);
  relay.OnTriggerEnter(arrowBox);
  EXPECT_EQ(entered, 2) << "every bound action, for the tag it waits for (\"Arrow\" by default)";

  GameObject* lamp = GameObject::Create("Lamp");
  // Switched off before the component is added and its actions are bound, so the counters see only
  // the two rounds of the loop.
  lamp->SetActive(false);
  auto& switches = lamp->AddComponent<OnEnableDisable>();
  switches.OnEnableAction = {[&] { ++on; }};
  switches.OnDisableAction = {[&] { ++off; }};
  for (int i = 0; i < 2; ++i) {
    lamp->SetActive(true);
    lamp->SetActive(false);
  }
  EXPECT_EQ(on, 2);
  EXPECT_EQ(off, 2);
}

// A player's arrow as the pool hands it out, flying.
ArrowInfo& FlyingArrow(Vector3 at) {
  GameObject* go = GameObject::Create("Arrow");
  go->tag = "Arrow";
  go->transform().SetPosition(at);
  ArrowInfo& arrow = go->AddComponent<ArrowInfo>();
  // The rigidbody, the collider and Allow are set here because they are what a catch changes: it
  // makes the first kinematic, disables the second and clears the third.
  arrow.rig = &go->AddComponent<Rigidbody>();
  arrow.col = &go->AddComponent<BoxCollider>();
  arrow.Allow = true;
  return arrow;
}

TEST_F(PathTriggers, TheSpartansShieldHoldsItsArrowsFallsWithTheLastAndNeverHurtsHim) {
  EnemyController& spartan = Send(EnemyType::SpartanWithShieldThatDeflectsArrows);
  ASSERT_TRUE(spartan.Shield);
  ShieldHandler* shield = spartan.Shield->GetComponent<ShieldHandler>();
  ASSERT_NE(shield, nullptr);
  shield->CanTakeDemage = 3;
  // Kept before the loop, since the shield loses its parent when it falls.
  Transform* arm = spartan.Shield->parent();
  for (int i = 1; i <= 3; ++i) {
    ArrowInfo& arrow = FlyingArrow(spartan.Shield->position());
    shield->Catch(arrow.gameObject());
    EXPECT_EQ(arrow.transform().parent(), spartan.Shield.get());
    EXPECT_FALSE(arrow.Allow);
    EXPECT_TRUE(arrow.rig->isKinematic());
    EXPECT_FALSE(arrow.col->enabled());
    EXPECT_EQ(shield->count, i);
    EXPECT_EQ(shield->block, i == 3) << "it falls with the third";
    // With a limit of 3, the first two arrows leave count at 1 and 2 and the shield on the arm.
    // The third makes count 3, sets block and detaches the shield.
    EXPECT_EQ(spartan.Shield->parent(), i == 3 ? nullptr : arm);
  }
  Rigidbody* body = spartan.Shield->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  ArrowInfo& late = FlyingArrow(spartan.Shield->position());
  shield->Catch(late.gameObject());
  EXPECT_EQ(late.transform().parent(), nullptr) << "a fallen shield lets arrows through";
  // Covers all four arrows, the three caught and the late one: none of them may count as a hit on
  // the spartan.
  EXPECT_EQ(spartan.Hits, 0);
  EXPECT_FALSE(spartan.dead);
}

}  // namespace
}  // namespace wb
