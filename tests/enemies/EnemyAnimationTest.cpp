// Which clips enemies play: the wrapper's parameters and the rule book's choice per kind.

#include <gtest/gtest.h>

#include <string>

#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {
namespace {

// Puts enemies through the clip choice and reads back the animator's integers and its root motion
// flag, without needing real clips. The controller asset has a single empty state and integers
// that start at -1, so a parameter still at -1 after a call was not set. Enemies are wired by
// hand, and calls go either through the manager, which picks a clip by kind, or straight to the
// wrapper in AC. SetUp makes the manager first, since most checks here ask it for the choice.
class EnemyAnimation : public ::testing::Test {
 protected:
  Runtime rt;
  std::shared_ptr<const AnimationControllerAsset> controller =
      ControllerBuilder("Enemy").Int("EnemyType", -1).Int("AnimationCategory", -1).Int("Phase", -1).State("Idle", nullptr).Build();
  EnemyManager* manager = nullptr;

  void SetUp() override {
    manager = &GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    rt.Frame();
  }

  // Makes only what a clip choice touches: the controller on the root, the wrapper and animator on
  // a child model, joined through AC. Each call gives a fresh enemy, so no parameter carries over
  // from an earlier choice.
  EnemyController& Enemy(int kind, bool run = false) {
    GameObject* root = GameObject::Create("enemy");
    auto& ec = root->AddComponent<EnemyController>();
    ec.MyType.enemyType = EnemyType::Type(kind);
    ec.MyType.Run = run;
    GameObject* model = GameObject::Create("model", &root->transform());
    auto& ac = model->AddComponent<AnimatorController>();
    ac.animator = &model->AddComponent<Animator>(controller);
    ec.AC = &ac;
    return ec;
  }
  static int Family(const EnemyController& ec) { return ec.AC->animator->GetInteger("EnemyType"); }
  static int Category(const EnemyController& ec) { return ec.AC->animator->GetInteger("AnimationCategory"); }
  static bool RootMotion(const EnemyController& ec) { return ec.AC->animator->applyRootMotion; }
};

TEST_F(EnemyAnimation, EveryKindWalksRunsAndAttacksWithItsFamily) {
  // Per kind: the movement family (-1 none) and the attack as family/category (-1 none).
  struct Row { int kind, family, attackFamily, attackCategory; } rows[] = {
      {0, 0, 0, 2},   {1, 1, 1, 2},   {2, 2, 2, 2},   {3, 0, 0, 2},   {4, 1, 1, 2},   {5, 2, 2, 2},
      {6, 0, 0, 2},   {7, 1, 1, 2},   {8, 2, 2, 2},   {9, 0, 0, 2},   {10, 1, 1, 2},  {11, 2, 2, 2},
      {12, 3, 3, 2},  {13, 4, 4, 2},  {14, 5, 5, 2},  {15, 6, 6, 7},  {16, 8, 8, 2},  {17, 7, -1, -1},
      {18, 2, -1, -1}, {19, 9, -1, -1}, {20, 10, 10, 2}, {21, 11, -1, -1}, {22, -1, -1, -1}, {23, 12, 12, 2},
      {24, 13, 13, 2}, {25, 14, 14, 2}, {26, 0, 0, 2}, {27, 15, -1, -1}, {28, 16, 16, 2}, {29, 17, -1, -1},
      {30, 18, 18, 2}, {31, 19, 19, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    for (bool run : {false, true}) {
      EnemyController& ec = Enemy(r.kind, run);
      manager->PlayMovementAnimationAccordingly(&ec, ec.MyType);
      EXPECT_EQ(Family(ec), r.family);
      // A kind without a family leaves the category alone too. Kind 15 gives family 6 with
      // category 0 walking and 1 running, while kind 22 stays at -1 for both.
      EXPECT_EQ(Category(ec), r.family < 0 ? -1 : run ? 1 : 0);
      if (r.kind == 22) {
        EXPECT_EQ(ec.enemyspeed, run ? 0.5f : 0.25f) << "the catapult gets its speed all the same";
      }

      // The attack needs an enemy of its own. Kind 18 sets nothing on attack, and on the enemy
      // above family 2 would still be there from its walk.
      EnemyController& at = Enemy(r.kind);
      manager->PlayMyAttackAnimation(&at);
      EXPECT_EQ(Family(at), r.attackFamily);
      EXPECT_EQ(Category(at), r.attackCategory);
    }
  }
}

TEST_F(EnemyAnimation, RootMotionFollowsTheFamilyTable) {
  struct Row { int kind; bool run; bool rootMotion; } rows[] = {
      {31, true, true},    // a running spartan
      {20, false, false},  // a walking buffalo destroyer
      {25, false, true},   // the dragon walks on root motion...
      {25, true, false},   // ...but runs without
      {21, true, false}, {29, false, false}, {0, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    EnemyController& ec = Enemy(r.kind, r.run);
    // Starts from the opposite of the expected value, so the check passes only if the call really
    // writes the flag.
    ec.AC->animator->applyRootMotion = !r.rootMotion;
    manager->PlayMovementAnimationAccordingly(&ec, ec.MyType);
    EXPECT_EQ(RootMotion(ec), r.rootMotion);
  }
  EnemyController& archer = Enemy(15);
  manager->PlayMyAttackAnimation(&archer);
  EXPECT_FALSE(RootMotion(archer));  // the archer's shot stands still
  EnemyController& dragon = Enemy(25);
  dragon.AC->PlayEnemyTheDragonDeath();
  EXPECT_EQ(Category(dragon), 6);
  EXPECT_FALSE(RootMotion(dragon));
  EnemyController& spider = Enemy(27);
  spider.AC->PlayEnemySpiderThatLayEggsBossDeath();
  EXPECT_EQ(Category(spider), 3);  // the spiders die on category 3
}

TEST_F(EnemyAnimation, PlayerOperationsSetOnlyThePhase) {
  EnemyController& ec = Enemy(0);
  ec.AC->PlayEnemyRunWithNoWeapon();
  ec.AC->PlayArrowLunchAnimation();
  EXPECT_EQ(ec.AC->animator->GetInteger("Phase"), 1);
  EXPECT_FALSE(RootMotion(ec));
  // Still 1 from the run, so starting the shot changed Phase and left the category as it was.
  EXPECT_EQ(Category(ec), 1);
  ec.AC->PlayIdleAnimation();
  EXPECT_EQ(ec.AC->animator->GetInteger("Phase"), 0);
}

TEST_F(EnemyAnimation, MissingPiecesMakeEveryChoiceANoOp) {
  EnemyController& ec = Enemy(4);
  // AC stays set while its animator is null, so the wrapper itself has to cope with the gap.
  ec.AC->animator = nullptr;
  ec.AC->PlayBossAttackWithWeaponDeath();  // no animator: nothing
  EnemyController& bare = GameObject::Create("bare")->AddComponent<EnemyController>();
  bare.MyType.enemyType = EnemyType::Type(4);
  manager->PlayMovementAnimationAccordingly(&bare, bare.MyType);  // no wrapper: speed only
  EXPECT_EQ(bare.enemyspeed, 0.5f);
  manager->PlayMyAttackAnimation(&bare);
  // A null enemy has nothing to read back, so returning at all is what these two calls check.
  manager->PlayMovementAnimationAccordingly(nullptr, bare.MyType);
  manager->PlayMyAttackAnimation(nullptr);
  EnemyType odd;
  // 33 lies beyond the kinds in the table above, which end at 31. The speed is set to 9
  // beforehand, a value no kind here walks or runs at, to show that an unknown kind leaves it
  // untouched.
  odd.enemyType = EnemyType::Type(33);
  bare.enemyspeed = 9;
  manager->PlayMovementAnimationAccordingly(&bare, odd);
  EXPECT_EQ(bare.enemyspeed, 9);
}

}  // namespace
}  // namespace wb
