// The kind rules: every predicate for every kind, how templates are picked and what creation
// writes into a new enemy.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace wb {
namespace {

// One row per kind, written out as the designers' rule sheet reads.
struct RuleRow {
  // The kind's number is cast to EnemyType::Type when a test builds its enemy. The rows run
  // through 0 to 31 without a gap, which makes 32 and -1 usable as unknown kinds further down.
  int kind;
  bool boss;
  // One letter sets the expected answer of three predicates at once: 'W' wants AMIWeaponEnemy true
  // and the normal and shield ones false, while '-' wants all three false. A kind can therefore
  // belong to one group at most.
  char group;  // 'N', 'W', 'S' or '-'
  // Two columns are not read straight off a predicate. bleeds is the opposite of what
  // EnemyThatDonotBleed returns, and keepsPath is judged by whether a redirect leaves the enemy's
  // Direction null.
  bool throws, explosionKills, trapKills, ownTrapIgnored, headImmune, bleeds, doorStriker, keepsPath;
  bool hitAnimations, poisonFlag;
};

// clang-format off
const RuleRow kSheet[] = {
  // kind boss grp  throw expl  trap  ownT  head  bleed door  path  hitA  poison
  { 0, false, 'N', false, true,  true,  false, false, true,  false, false, true,  false},
  { 1, false, 'W', false, true,  true,  false, false, true,  false, false, true,  false},
  { 2, false, 'S', false, true,  false, false, false, true,  false, false, true,  false},
  { 3, false, 'N', false, true,  true,  false, false, true,  false, false, true,  false},
  { 4, false, 'W', false, true,  true,  false, false, true,  false, false, true,  false},
  { 5, false, 'S', false, true,  false, false, false, true,  false, false, true,  false},
  { 6, false, 'N', false, true,  true,  false, false, true,  false, false, true,  false},
  { 7, false, 'W', false, true,  true,  false, false, true,  false, false, true,  false},
  { 8, false, 'S', false, true,  false, false, false, true,  false, false, true,  false},
  { 9, false, 'N', false, true,  true,  false, false, true,  false, false, true,  false},
  {10, false, 'W', false, true,  true,  false, false, true,  false, false, true,  false},
  {11, false, 'S', false, true,  false, false, false, true,  false, false, true,  false},
  {12, true,  '-', false, false, false, false, true,  true,  false, false, true,  false},
  {13, true,  '-', false, false, false, false, true,  true,  false, false, true,  false},
  {14, true,  '-', false, false, false, false, true,  true,  false, false, true,  false},
  {15, false, '-', true,  false, true,  false, false, true,  false, false, true,  false},
  {16, true,  '-', false, false, false, true,  true,  true,  false, false, false, false},
  {17, false, '-', false, false, false, false, true,  true,  false, true,  true,  false},
  {18, false, '-', false, false, false, false, false, true,  false, false, true,  false},
  {19, false, '-', true,  false, true,  false, false, true,  false, false, true,  false},
  {20, true,  '-', false, false, false, false, true,  true,  false, false, false, false},
  {21, true,  '-', false, false, false, false, true,  true,  false, true,  false, false},
  {22, false, '-', true,  false, false, false, false, false, false, false, true,  true },
  {23, true,  '-', false, false, false, false, true,  true,  true,  false, false, false},
  {24, true,  '-', false, false, false, false, true,  true,  false, false, false, false},
  {25, true,  '-', true,  false, false, false, true,  false, false, true,  true,  false},
  {26, false, 'N', false, true,  true,  false, false, true,  false, false, true,  false},
  {27, true,  '-', false, false, false, true,  true,  true,  false, false, false, false},
  {28, true,  '-', false, false, false, false, true,  true,  true,  false, false, false},
  {29, false, '-', true,  false, false, false, false, true,  false, false, true,  false},
  {30, false, '-', false, false, false, false, false, true,  false, false, true,  false},
  {31, false, '-', false, false, false, false, false, true,  false, false, true,  false},
};
// clang-format on

class EnemyRules : public ::testing::Test {
 protected:
  Runtime rt;
  EnemyManager* manager = nullptr;

  // A frame is run once the manager has been added, so each test starts with a manager that has
  // already been through one.
  void SetUp() override {
    manager = &GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    rt.Frame();
  }

  // Builds a bare enemy without going through a template or GetEnemyPrefab(). Only its kind is
  // set, which is enough for the predicates and for AdjustEnemySpeed().
  EnemyController& Enemy(int kind) {
    auto& ec = GameObject::Create("enemy")->AddComponent<EnemyController>();
    ec.MyType.enemyType = EnemyType::Type(kind);
    return ec;
  }

  // A template of `kind` named so a test can tell which one was copied.
  EnemyController* Template(int kind, const std::string& name) {
    // In force until the function returns, so this object is created under rt.templates() and not
    // where Enemy() puts its own.
    ScopedBuildTarget target(rt.templates());
    auto& ec = GameObject::Create(name)->AddComponent<EnemyController>();
    ec.MyType.enemyType = EnemyType::Type(kind);
    // Both flags start out true, so a false one on a created enemy can only have been written by
    // the creation, and a true one on a kind without a rule of its own comes from here.
    ec.AmIShieldEnemy = ec.AmIUsingShield = true;
    return &ec;
  }
  // Appends templates named "t0", "t1" and so on. The number in the name equals the list index
  // only while the kind's list was empty before, so fill a kind once per test.
  void Fill(int kind, int count) {
    for (int i = 0; i < count; ++i)
      manager->PrefabsOf(EnemyType::Type(kind))->Prefabs.push_back({Template(kind, "t" + std::to_string(i))});
  }
  // Stands for the entry a level holds for one enemy. Left at its defaults it asks for a walking
  // enemy and index 0.
  static EnemyType Entry(int kind, bool run = false, int bossIndex = 0) {
    EnemyType t;
    t.enemyType = EnemyType::Type(kind);
    t.Run = run;
    t.BossIndex = bossIndex;
    return t;
  }
};

TEST_F(EnemyRules, EveryPredicateMatchesTheRuleSheetForAllKinds) {
  Transform* waypoint = &GameObject::Create("waypoint")->transform();
  for (const RuleRow& row : kSheet) {
    SCOPED_TRACE("kind " + std::to_string(row.kind));
    EnemyController& ec = Enemy(row.kind);
    EXPECT_EQ(EnemyManager::AmIBoss(&ec), row.boss);
    EXPECT_EQ(ec.AmIBoss(), row.boss);
    EXPECT_EQ(EnemyManager::AMINormalEnemy(&ec), row.group == 'N');
    EXPECT_EQ(EnemyManager::AMIWeaponEnemy(&ec), row.group == 'W');
    EXPECT_EQ(EnemyManager::AMIWeaponWithShieldEnemy(&ec), row.group == 'S');
    EXPECT_EQ(EnemyManager::AMIEnemyThatThrowWeapon(&ec), row.throws);
    EXPECT_EQ(EnemyManager::EnemyThatCanDieDirectFromExplosion(&ec), row.explosionKills);
    EXPECT_EQ(EnemyManager::AMIEnemyThatCanbeingKilledDInOneGoByExpolionColliderKnownAsTrapKillerObj(&ec), row.trapKills);
    // The second argument is null, so the answer expected here has to come from the kind alone:
    // true for 16 and 27, false for the others.
    EXPECT_EQ(EnemyManager::IggnoreMyOwnTrapKillerObject(&ec, nullptr), row.ownTrapIgnored);
    EXPECT_EQ(EnemyManager::EnemyThatCanNotGetHitOnHead(&ec), row.headImmune);
    EXPECT_EQ(EnemyManager::EnemyThatDonotBleed(&ec), !row.bleeds);
    EXPECT_EQ(EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(&ec), row.doorStriker);
    EXPECT_EQ(EnemyManager::IamBossThatHasDifferentHitAnimations(&ec), row.hitAnimations);
    EXPECT_EQ(EnemyManager::EnemyThatHasNoShieldThatCannotBeKilledByPoisonArrowDirect(&ec), row.poisonFlag);

    // Cleared first so that a waypoint found afterwards can only come from the call. Kind 0 must
    // end with the waypoint, while kind 17 must still have null.
    ec.Direction = nullptr;
    manager->ChangeDirectionDecisionAboutEnemies(&ec, waypoint);
    EXPECT_EQ(ec.Direction.get() == nullptr, row.keepsPath);

    // The template flag makes any boss a door striker.
    ec.IAmBossThatHitDoorMoreThenOnce = true;
    // This comes after the sheet's own door check, which needs the flag unset. The loop sets it on
    // every row, so kind 0, which is no boss and has false in the door column, must answer true
    // here as well.
    EXPECT_TRUE(EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(&ec));
  }
}

TEST_F(EnemyRules, PredicatesAreFalseForNoEnemyAndForUnknownKinds) {
  EXPECT_FALSE(EnemyManager::AmIBoss(nullptr));
  EXPECT_FALSE(EnemyManager::IamBossThatHasDifferentHitAnimations(nullptr));
  // One past the last row of the sheet, so no rule may claim it.
  EnemyController& odd = Enemy(32);
  EXPECT_FALSE(EnemyManager::AmIBoss(&odd));
  EXPECT_FALSE(EnemyManager::EnemyThatCanDieDirectFromExplosion(&odd));
  manager->ChangeDirectionDecisionAboutEnemies(nullptr, nullptr);  // harmless
}

TEST_F(EnemyRules, IndexKindsTakeTheEntrysBossIndexAndOthersPickAtRandom) {
  Fill(12, 3);
  // The same pick is repeated because a single "t2" could be luck: a uniform random choice among
  // three would give it five times running once in 243 tries.
  for (int i = 0; i < 5; ++i) {
    EnemyController* ogre = manager->GetEnemyPrefab(Entry(12, false, 2));
    ASSERT_NE(ogre, nullptr);
    EXPECT_EQ(ogre->gameObject().name, "t2");
  }
  Fill(27, 3);
  bool seen[3] = {};
  // The entry still asks for index 2, which this kind must ignore. With a uniform pick, the chance
  // that sixty draws miss one of three templates is below one in a billion, so the test does not
  // depend on a seed.
  for (int i = 0; i < 60; ++i) {
    EnemyController* spider = manager->GetEnemyPrefab(Entry(27, false, 2));
    ASSERT_NE(spider, nullptr);
    // Turns the copied name back into an index: "t2" has '2' at position 1, which gives 2. This
    // reads one digit, so it holds for up to ten templates.
    seen[spider->gameObject().name[1] - '0'] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(EnemyRules, CreationFailsCleanlyWhenNoTemplateCanServe) {
  // Two templates make 0 and 1 the valid indexes, so 2 below is the first one outside.
  Fill(12, 2);
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(12, false, 2)), nullptr);   // index past the list
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(12, false, -1)), nullptr);
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(1)), nullptr);              // empty random list
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(32)), nullptr);             // no such kind
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(-1)), nullptr);
  // The list now has one entry but no template in it, so checking for an empty list is not enough
  // to get the null expected below.
  manager->PrefabsOf(EnemyType::Type(3))->Prefabs.push_back({});      // an empty slot
  EXPECT_EQ(manager->GetEnemyPrefab(Entry(3)), nullptr);
}

TEST_F(EnemyRules, CreationCopiesRunAndWritesTheKindsShieldFlags) {
  struct Case { int kind; bool shield; } cases[] = {
      {2, true}, {14, true}, {18, true},    // on
      {15, false}, {23, false}, {29, false},  // off
      {0, true}, {31, true},                // template (the test templates carry a shield)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Fill(c.kind, 1);
    EnemyController* e = manager->GetEnemyPrefab(Entry(c.kind, true));
    ASSERT_NE(e, nullptr);
    // Template() never sets Run, so the true value has to come from the entry.
    EXPECT_TRUE(e->MyType.Run);
    EXPECT_EQ(e->AmIShieldEnemy, c.shield);
    EXPECT_EQ(e->AmIUsingShield, c.shield);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_EQ(e->transform().position(), Vector3::zero());
  }
}

TEST_F(EnemyRules, SpeedsFollowTheKindTable) {
  // The two speeds belong to the entry's Run flag, false and then true. Kind 13 has 0.3 in both
  // columns, so running makes no difference to it.
  struct Case { int kind; float walk, run; } cases[] = {
      {0, 0.5f, 1.2f}, {13, 0.3f, 0.3f}, {16, 0.5f, 3}, {17, 0.35f, 1.2f}, {20, 0.5f, 1},
      {22, 0.25f, 0.5f}, {23, 0.5f, 1.75f}, {27, 0.5f, 3}, {31, 0.5f, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    EnemyController& e = Enemy(c.kind);
    e.AdjustEnemySpeed(Entry(c.kind, false));
    EXPECT_FLOAT_EQ(e.enemyspeed, c.walk);
    e.AdjustEnemySpeed(Entry(c.kind, true));
    EXPECT_FLOAT_EQ(e.enemyspeed, c.run);
  }
  EnemyController& odd = Enemy(0);
  odd.enemyspeed = 7;
  // The enemy itself is kind 0, which would get 0.5 when walking. That 7 survives shows that the
  // kind is taken from the entry passed in, not from the enemy.
  odd.AdjustEnemySpeed(Entry(40));
  EXPECT_EQ(odd.enemyspeed, 7);  // an unknown kind leaves the speed alone
}

TEST_F(EnemyRules, ASpiderChildDrawsANewSpeedEveryTime) {
  EnemyController& child = Enemy(26);
  // Below any speed that can be drawn, so it marks that no walking speed has been stored yet.
  float first = -1;
  bool changed = false;
  for (int i = 0; i < 20; ++i) {
    child.AdjustEnemySpeed(Entry(26, false));
    EXPECT_GE(child.enemyspeed, 1);
    EXPECT_LE(child.enemyspeed, 2);
    if (first < 0) first = child.enemyspeed;
    // Compared before the running draw below overwrites the speed. Only walking draws, from 1 to
    // 2, are set against each other; a running one, from 2 to 2.5, would make the change trivial.
    changed |= child.enemyspeed != first;
    child.AdjustEnemySpeed(Entry(26, true));
    EXPECT_GE(child.enemyspeed, 2);
    EXPECT_LE(child.enemyspeed, 2.5f);
  }
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace wb
