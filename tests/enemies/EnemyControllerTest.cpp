// How an enemy moves, dies and leaves: the walk under its gravity probe, held and menu states,
// explosions and poison, the ragdoll and the boss death, and the removal afterwards.

#include "EnemyWorld.h"
#include "enemies/AnimatorController.h"
#include "platform/Animation.h"
#include "platform/Tween.h"

namespace wb {
namespace {

using EnemyMotion = EnemyWorld;

// Runs enemies frame by frame in the EnemyWorld fixture and checks where they stand and what state
// they are in. Send makes an enemy, a marker from this helper serves as the Direction it walks to,
// and the frame count is the clock, at 60 frames to the second. Deaths, blasts and poison are
// started by direct calls, and their delayed effects are then bracketed by one check shortly
// before the due time and one after it. Most tests let a frame pass after Send so that the enemy
// has started before it is hurt.
Transform* Point(Vector3 at) {
  Transform* t = &GameObject::Create("point")->transform();
  t->SetPosition(at);
  return t;
}

TEST_F(EnemyMotion, AnEnemyFallsOntoTheGroundAndWalksToItsTargetPoint) {
  Vector3 target{20, 0, 10};  // well away from the gate area, which would hold it
  EnemyController& e = Send(EnemyType::NormalEnemyWithWeapon, {23, 1.2f, 30});
  e.Direction = Point(target);
  // Gives it 0.75 s to drop 1.2 m and land, so the distance measured next is walking only.
  rt.Frames(45);
  EXPECT_TRUE(e.isGrounded);
  EXPECT_NEAR(e.transform().position().y, 0, 0.01f);
  Vector3 start = e.transform().position();
  rt.Frames(600);  // 10 s at 0.5 m/s
  Vector3 end = e.transform().position();
  EXPECT_NEAR(Vector3::Distance(start, end), 5, 0.1f);
  EXPECT_GT(Vector3::Dot((end - start).normalized(), (target - start).normalized()), 0.99f) << "heads for its point";
  EXPECT_EQ(e.enemyspeed, 0.5f);
  EXPECT_EQ(e.AC->animator->GetInteger("AnimationCategory"), 0);
  // About 20 m lie between the spawn and the point, of which 5 m are done. The remaining 15 m or
  // so take some 30 s at 0.5 m/s, so 40 s leaves time for an overshoot or drift at the point to
  // show.
  rt.Frames(60 * 40);
  EXPECT_LT(Vector3::Distance(e.transform().position(), target), 0.05f) << "reaches it and stays";
  EXPECT_NEAR(e.transform().forward().y, 0, 0.01f) << "still upright";
}

TEST_F(EnemyMotion, ARunningEnemyRunsAndAHeldOneOnlyFalls) {
  EnemyController& runner = Send(EnemyType::SpartanWithShieldThatDeflectsArrows, {0, 0, 20}, true);
  runner.Direction = Point({0, 0, 0});
  EnemyController& held = Send(EnemyType::NormalEnemyNoWeapon, {5, 2, 20});
  held.Direction = Point({5, 0, 0});
  // Stops the walk although a Direction is set. The enemy starts 2 m up so that its fall can be
  // seen apart from walking.
  held.dontmove = true;
  rt.Frames(120);
  EXPECT_EQ(runner.enemyspeed, 1.2f);
  EXPECT_EQ(runner.AC->animator->GetInteger("AnimationCategory"), 1);
  // Two seconds at 1.2 m/s is 2.4 m, so the runner ends near z = 17.6.
  EXPECT_NEAR(runner.transform().position().z, 20 - 1.2f * 2, 0.1f);
  EXPECT_NEAR(held.transform().position().z, 20, 1e-3f);
  EXPECT_NEAR(held.transform().position().y, 0, 0.01f) << "gravity still applies";
  float fallSpeed = held.Velocity.y;
  EXPECT_LT(fallSpeed, -1);
  rt.Frames(10);
  EXPECT_EQ(held.Velocity.y, fallSpeed) << "landing keeps the fall speed for the next fall";
}

TEST_F(EnemyMotion, NothingMovesInTheMainMenu) {
  EnemyController& e = Send(EnemyType::NormalEnemyNoWeapon, {0, 1, 20});
  e.Direction = Point({0, 0, 0});
  gm->SetMainMenuState();
  rt.Frames(60);
  EXPECT_EQ(e.transform().position(), Vector3(0, 1, 20));
  // Leaves the menu first, so that the missing game, and not the menu state, is what holds the
  // enemy in the next check.
  gm->SetGamePlayState();
  Destroy(&gm->gameObject());  // nor without a game at all
  rt.Frame();
  // Read only after a frame has passed, because the enemy may still move in the frame in which the
  // game goes away.
  Vector3 at = e.transform().position();
  rt.Frames(60);
  EXPECT_EQ(e.transform().position(), at);
}

TEST_F(EnemyMotion, ASoldierDiesAsARagdollAndIsRemovedFiveSecondsLater) {
  EnemyController& e = Send(EnemyType::VickingEnemyWithWeapon);
  rt.Frame();
  e.EnemyDeath(false);
  // The second call must change nothing: the kill count below stays at 1.
  e.EnemyDeath(false);  // dying already: nothing more
  EXPECT_EQ(level->EnemiesKillCount, 1);
  EXPECT_TRUE(e.dead && e.ExpolsionDeath);
  EXPECT_EQ(e.gameObject().name, "Dead");
  EXPECT_EQ(e.gameObject().tag, "Un");
  EXPECT_FALSE(um->_enemies.Contains(&e));
  // Parts that were kinematic in life are handed to physics, which is what lets the body collapse.
  for (Rigidbody* part : e.rigidID) EXPECT_FALSE(part->isKinematic());
  EXPECT_FALSE(e.rig->isKinematic());
  rt.Frame();
  EXPECT_FALSE(e.CC) << "the controller is gone";
  Vector3 fell = e.rigidID.front()->transform().position();
  // With the frame above this is 241 frames, just past 4 s, and the body must still be there. The
  // 70 frames further down bring it to 311, past the 300 that make five seconds.
  rt.Frames(4 * 60);
  EXPECT_TRUE(e.gameObject().activeSelf());
  for (Rigidbody* part : e.rigidID) {  // the body lies where it fell, on the ground
    Vector3 p = part->transform().position();
    EXPECT_GT(p.y, -0.05f) << part->gameObject().name;
    // Distances are taken from the first part's place just after death, so the 2 m has to cover
    // the length of the body as well as any sliding.
    EXPECT_LT(Vector3::Distance(p, fell), 2) << part->gameObject().name;
    EXPECT_LT(part->velocity().magnitude(), 0.5f) << part->gameObject().name;
  }
  rt.Frames(70);
  EXPECT_FALSE(e.gameObject().activeSelf());
  EXPECT_TRUE(e.disappeare);
}

TEST_F(EnemyMotion, BossesPlayTheirDeathAndStayTenSeconds) {
  struct Row { int kind; int family, category; } rows[] = {
      {12, 3, 6}, {13, 4, 6}, {16, 8, 3}, {20, 10, 6}, {23, 12, 6}, {24, 13, 6}, {27, 15, 3}, {28, 16, 6},
      {14, 5, 0},  // the shield ogre keeps its walk
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    EnemyController& boss = Send(r.kind);
    rt.Frame();
    boss.EnemyDeath(false);
    EXPECT_EQ(boss.gameObject().tag, "Un");
    // The shield ogre's row expects family 5 with category 0, the values of its walk, because its
    // death starts no clip of its own.
    EXPECT_EQ(boss.AC->animator->GetInteger("EnemyType"), r.family);
    EXPECT_EQ(boss.AC->animator->GetInteger("AnimationCategory"), r.category);
    EXPECT_TRUE(boss.rigidID.front()->isKinematic()) << "no ragdoll";
    // 540 frames are still inside the ten seconds; the 70 after them make 610, past the 600 at
    // which the body goes.
    rt.Frames(9 * 60);
    EXPECT_TRUE(boss.gameObject().activeSelf());
    rt.Frames(70);
    EXPECT_FALSE(boss.gameObject().activeSelf());
  }
  EnemyController& dragon = Send(EnemyType::EnemyTheDragonBoss);
  rt.Frame();
  dragon.EnemyDeath(false);
  EXPECT_FALSE(dragon.rigidID.front()->isKinematic()) << "the dragon falls as a ragdoll";
}

TEST_F(EnemyMotion, AnExplosionTakesAShieldAndPushesItsBearerBack) {
  EnemyController& e = Send(EnemyType::RomanEnemyWithWeaponShield);
  // Held in place, so the only movement measured is the push of the blast.
  e.dontmove = true;
  rt.Frame();
  // Kept because the shield is looked at again after it has left its bearer.
  Transform* shield = e.Shield;
  Vector3 before = e.transform().position();
  e.EffectOfExplosionCollider(5);
  EXPECT_FALSE(e.AmIUsingShield);
  EXPECT_TRUE(e.blockdamage);
  EXPECT_FALSE(e.dead);
  EXPECT_EQ(shield->parent(), nullptr) << "the shield drops";
  rt.Frames(10);
  float pushed = Vector3::Distance(before, e.transform().position());
  // Five frames at 2 m/s make 10/60, about 0.167 m. One frame is worth 0.033 m, so the tolerance
  // of 0.03 rejects a push of four or six frames.
  EXPECT_NEAR(pushed, 5 * 2 / 60.0f, 0.03f) << "five frames backwards";
  EXPECT_GT(e.transform().position().z, before.z) << "away from the way it faces";
  rt.Frames(3 * 60);
  // The block is still on after 190 frames and off by 250, so it ends somewhere between about 3.2
  // and 4.2 s after the blast.
  EXPECT_TRUE(e.blockdamage);
  rt.Frames(60);
  EXPECT_FALSE(e.blockdamage);
  EXPECT_FALSE(shield->gameObject().activeSelf()) << "the shield shrank away";
  // Without its shield the next blast kills it as from a head shot.
  e.EffectOfExplosionCollider(5);
  EXPECT_TRUE(e.dead);
  EXPECT_EQ(level->HeadShotCount, 1);
}

TEST_F(EnemyMotion, KindsOutsideTheExplosionSetTakeOneHitOfTheBlast) {
  EnemyController& ogre = Send(EnemyType::BossEnemyWithWeapon);
  rt.Frame();
  ogre.EffectOfExplosionCollider(5);
  EXPECT_EQ(ogre.Hits, 5);
  // The outright kill is a separate call from the blast's damage, and a boss must survive it as
  // well.
  ogre.DirectDeadthFromExplosionCollider();
  EXPECT_FALSE(ogre.dead) << "bosses are not killed outright";
}

TEST_F(EnemyMotion, PoisonStrikesOnceAfterItsTimeUnlessTheEnemyDiedMeanwhile) {
  EnemyController& ogre = Send(EnemyType::BossEnemyWithNoWeapon);
  EnemyController& soldier = Send(EnemyType::NormalEnemyWithWeapon, {4, 0, 20});
  rt.Frame();
  for (EnemyController* e : {&ogre, &soldier}) {
    // The caller's part of a poisoning is done by hand: save the speed, slow the enemy, raise the
    // flag, then start the timer. The saved value is what the speed returns to when the poison
    // strikes.
    e->myCurrentSpeed = e->enemyspeed;
    e->enemyspeed = 0.275f;
    e->HitByPoison = true;
    e->DamageOverTime(6, 0, nullptr, Part(*e, false));
  }
  // Dies with its poison still pending. The head shot count is read after this, so a late strike
  // on the body would show as a rise.
  soldier.EnemyDeath(false);
  int headShots = level->HeadShotCount;
  // Nothing after one second and one hit after two, so the strike falls in between.
  rt.Frames(60);
  EXPECT_EQ(ogre.Hits, 0);
  rt.Frames(60);
  EXPECT_EQ(ogre.Hits, 1);
  EXPECT_FALSE(ogre.HitByPoison);
  EXPECT_EQ(ogre.enemyspeed, 0.3f);
  EXPECT_EQ(level->HeadShotCount, headShots) << "the dead soldier is not hit again";
}

TEST_F(EnemyMotion, TheTutorialsFirstKillStartsTheWavesOnce) {
  level->Tutorial = true;
  ui->TutorialDialogue = GameObject::Create("TutorialDialogue");
  ui->GamePlayCustomText = &GameObject::Create("GamePlayCustomText")->AddComponent<Text>();
  EnemyController& first = Send(EnemyType::NormalEnemyNoWeapon);
  EnemyController& second = Send(EnemyType::NormalEnemyNoWeapon, {3, 0, 20});
  first.ArrowIndicator = Point({0, 3, 20});
  rt.Frame();
  first.EnemyDeath(false);
  EXPECT_FALSE(level->Tutorial);
  EXPECT_FALSE(ui->TutorialDialogue->activeSelf());
  EXPECT_FALSE(first.ArrowIndicator->gameObject().activeSelf());
  EXPECT_EQ(ui->GamePlayCustomText->text, "Great! but look around more enimes are comming");
  // Cleared so that a second showing of the message would be noticed. The first death has already
  // switched Tutorial off, and the second must therefore leave the text empty.
  ui->GamePlayCustomText->text = "";
  second.EnemyDeath(false);
  EXPECT_EQ(ui->GamePlayCustomText->text, "") << "shown once";
}

}  // namespace
}  // namespace wb
