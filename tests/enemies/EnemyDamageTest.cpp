// How hits land: head shots, shields, bosses and the thief; wounds, upgrades and traps; the boss
// health total and bar; blood; arrows sticking into the part they struck.

#include <string>

#include "EnemyWorld.h"
#include "content/ArrowTemplates.h"
#include "enemies/AnimatorController.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "player/ArrowInfo.h"
#include "progression/BowSkinManager.h"

namespace wb {
namespace {

// Lands hits on the damage receivers of enemies and checks where each one is counted: on the body,
// the shield, the level's score, the coins or the boss bar. Part picks a head or body receiver,
// which is struck directly, through CollisionEffect with a tagged object, or by an arrow in real
// flight. Receivers pass the hit to their EnemyController, whose limits decide when a shield drops
// or the enemy dies. A frame passes between Send and the first hit, and tests often set their own
// limits to keep the arithmetic small.
class EnemyDamage : public EnemyWorld {
 protected:
  int Coins() const { return GameCurrencyHandler::instance->Coins; }
  // A normal arrow from its template, at rest in the air.
  ArrowInfo& Arrow(Vector3 at = {0, 10, 0}) {
    // The template is built once per test and copied for each arrow. Without gravity the copy
    // hangs where it is placed, and Allow marks it as live, which a strike takes away again.
    if (!arrowTemplate) arrowTemplate = ArrowTemplates::BuildKind(0);
    ArrowInfo* a = Instantiate(*arrowTemplate, at, Quaternion::identity());
    a->rig->SetUseGravity(false);
    a->Allow = true;
    return *a;
  }
  Ref<ArrowInfo> arrowTemplate;
  static int Category(EnemyController& e) { return e.AC->animator->GetInteger("AnimationCategory"); }
  static int Family(EnemyController& e) { return e.AC->animator->GetInteger("EnemyType"); }
};

TEST_F(EnemyDamage, HeadShotsKillExceptThroughAShieldOnABossOrOnTheThief) {
  struct Row { int kind; bool dies; int hits, shieldHits; } rows[] = {
      {EnemyType::NormalEnemyWithWeapon, true, 3, 0},          // dead: Hits set to its limit
      {EnemyType::NormalEnemyWithWeaponShield, false, 0, 1},   // the shield takes it
      {EnemyType::RomanEnemyThatHoldWeaponShieldOnTheirHead, false, 0, 1},
      {EnemyType::BossEnemyWithNoWeapon, false, 1, 0},         // a body hit
      {EnemyType::EnemyThiefThatPlaceBomb, false, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    // Level and coin counters run on from row to row, so each row compares against the values from
    // just before its own hit.
    int coins = Coins(), headShots = level->HeadShotCount;
    EnemyController& e = Send(r.kind);
    rt.Frame();
    Part(e, true)->EnemyBeingHitByArrow();
    EXPECT_EQ(e.dead, r.dies);
    EXPECT_EQ(e.Hits, r.hits);
    EXPECT_EQ(e.ShieldHits, r.shieldHits);
    EXPECT_EQ(level->HeadShotCount - headShots, r.dies ? 1 : 0);
    EXPECT_EQ(Coins() - coins, r.dies ? 1 : 0);
  }
  // Of the five rows only the unshielded soldier died, so exactly one head shot paid out.
  EXPECT_EQ(level->HeadShotCointCount, 1);
  EXPECT_EQ(level->KillCount, 0) << "a head shot is not a kill on the score screen";
  EXPECT_EQ(level->GateInsideCount, -1);
}

TEST_F(EnemyDamage, AShieldWearsOutThenTheHeadIsOpen) {
  EnemyController& e = Send(EnemyType::VickingEnemyWithWeaponShield);
  rt.Frame();
  Transform* shield = e.Shield;
  EnemyDemage* head = Part(e, true);
  ASSERT_EQ(e.MaxShieldHitToTake, 3);
  // Head, body and shield all wear the same counter while the shield is up: 1 + 1 + 1 reaches the
  // limit of 3 and the shield drops.
  head->EnemyBeingHitByArrow();
  Part(e, false)->EnemyBeingHitByArrow();
  EXPECT_TRUE(e.AmIUsingShield);
  ShieldPart(e)->EnemyBeingHitByArrow();
  EXPECT_EQ(e.ShieldHits, 3);
  EXPECT_FALSE(e.AmIUsingShield);
  EXPECT_EQ(shield->parent(), nullptr);
  EXPECT_FALSE(shield->GetComponent<Rigidbody>()->isKinematic()) << "it falls away";
  EXPECT_EQ(e.Hits, 0) << "the body took nothing meanwhile";
  // The same head that the shield covered at the start now takes a killing shot.
  head->EnemyBeingHitByArrow();
  EXPECT_TRUE(e.dead);
  EXPECT_EQ(level->HeadShotCount, 1);
  EXPECT_EQ(Coins(), 1);

  level->ShowTimer = true;  // a timed level pays nothing for head shots
  EnemyController& other = Send(EnemyType::NormalEnemyNoWeapon);
  rt.Frame();
  Part(other, true)->HeadShot();
  EXPECT_EQ(level->HeadShotCount, 2);
  EXPECT_EQ(Coins(), 1);
}

TEST_F(EnemyDamage, AWoundedOgreSlowsAndLimps) {
  struct Row { int kind, family; bool limps; } rows[] = {{12, 3, true}, {13, 4, true}, {14, 5, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    EnemyController& ogre = Send(r.kind);
    rt.Frame();
    // A limit of 40 puts the wound steps on whole hits: a tenth is 4 and a quarter is 10.
    ogre.MaxHitToTake = 40;
    // With a shield up, body hits would wear the shield and never reach Hits, so the shield ogre
    // could not be wounded.
    ogre.AmIUsingShield = false;
    EnemyDemage* body = Part(ogre, false);
    for (int i = 0; i < 3; ++i) body->EnemyBeingHitByArrow();
    EXPECT_EQ(ogre.enemyspeed, 0.3f);
    EXPECT_EQ(Category(ogre), 0);
    body->EnemyBeingHitByArrow();  // 4 = a tenth
    EXPECT_EQ(ogre.enemyspeed, 0.2f);
    // The shield ogre slows down like the others but keeps its walk category; only the other two
    // change to a limp, 3 at the first step and 4 at the second.
    EXPECT_EQ(Category(ogre), r.limps ? 3 : 0);
    // Brings the hits to 9, one short of a quarter, where the first limp must still be playing.
    for (int i = 0; i < 5; ++i) body->EnemyBeingHitByArrow();  // 9
    EXPECT_EQ(Category(ogre), r.limps ? 3 : 0);
    body->EnemyBeingHitByArrow();  // 10 = a quarter
    EXPECT_EQ(Category(ogre), r.limps ? 4 : 0);
    EXPECT_EQ(Family(ogre), r.family);
  }
  EnemyController& wolf = Send(EnemyType::EnemyWolfBoss);
  rt.Frame();
  for (int i = 0; i < 20; ++i) Part(wolf, false)->EnemyBeingHitByArrow();
  EXPECT_EQ(wolf.enemyspeed, 0.5f) << "the wolf has no wound reaction";
}

TEST_F(EnemyDamage, EachDamageUpgradeTakesAHitOffEveryEnemy) {
  for (int upgrade : {0, 1}) {
    // Stored before the enemy is sent, so the upgrade is in force from its first frame.
    GameKeys::instance->SetDemageUpgrades(upgrade);
    EnemyController& e = Send(EnemyType::SaxonEnemyWithWeapon);
    rt.Frame();
    // With a limit of 2 the first arrow leaves an enemy alive at upgrade 0 and kills it at upgrade
    // 1.
    e.MaxHitToTake = 2;
    Part(e, false)->EnemyBeingHitByArrow();
    EXPECT_EQ(e.dead, upgrade == 1) << "upgrade " << upgrade;
    // At upgrade 1 this arrow hits a body that is already dead. The total of 2 kills after the
    // loop shows that it was not counted again.
    Part(e, false)->EnemyBeingHitByArrow();
    EXPECT_TRUE(e.dead);
  }
  EXPECT_EQ(level->KillCount, 2);
}

TEST_F(EnemyDamage, ADamagingBowAddsItsDamageToTheArrowsInPlaceOfTheBlasts) {
  BowSkinManager& bows = GameObject::Create("Bows")->AddComponent<BowSkinManager>();
  EnemyController& ogre = Send(EnemyType::BossEnemyWithWeapon);
  EnemyController& guard = Send(EnemyType::NormalEnemyWithWeaponShield, {4, 0, 20});
  rt.Frame();
  ogre.EffectOfExplosionCollider(5);  // the plain bow: the blast's own 5
  EXPECT_EQ(ogre.Hits, 5);
  bows.CurrentBowSelected = 5;  // deals 2 a hit
  // The blast's own 5 is dropped once the bow deals damage. The hits go from 5 to 8, where adding
  // everything up would have given more.
  ogre.EffectOfExplosionCollider(5);
  EXPECT_EQ(ogre.Hits, 5 + 2 + 1) << "bow damage plus the normal arrow's 1";
  Part(guard, false)->EnemyBeingHitByArrow();
  EXPECT_EQ(guard.ShieldHits, 1 + 2) << "the shield wears by the arrow and the bow";
}

TEST_F(EnemyDamage, TheBossTotalAndItsBar) {
  EnemyController& guard = Send(EnemyType::BossEnemyWithWeaponShield);
  EnemyController& ogre = Send(EnemyType::BossEnemyWithNoWeapon, {5, 0, 20});
  guard.MaxHitToTake = 30;
  guard.MaxShieldHitToTake = 10;
  ogre.MaxHitToTake = 20;
  level->BossEnemyList = {&guard, &ogre};
  // A leftover value, so that the 0 below shows the total was cleared for a level without bosses
  // and not merely left alone.
  level->AllBossesTotalHP = 7;
  level->BossLevel = false;
  em->CalculateAndAssignEnemyBossHPValue();
  EXPECT_EQ(level->AllBossesTotalHP, 0);
  rt.Frame();
  // With a total of 0 there is no share of damage to work out, and the bar has to show full.
  EXPECT_EQ(ui->GamePlayBossEnemyHealthBar->fillAmount(), 1) << "no total: the bar stays full";
  level->BossLevel = true;
  em->CalculateAndAssignEnemyBossHPValue();
  // Body and shield limits both count: 30 + 10 for the guard and 20 for the ogre.
  EXPECT_EQ(level->AllBossesTotalHP, 60);

  // Six of 60 are gone, which leaves 0.9.
  for (int i = 0; i < 6; ++i) Part(ogre, false)->EnemyBeingHitByArrow();
  EXPECT_FLOAT_EQ(ui->GamePlayBossEnemyHealthBar->fillAmount(), 0.9f);
  Part(guard, false)->EnemyBeingHitByArrow();  // into the shield: the bar does not move
  EXPECT_FLOAT_EQ(ui->GamePlayBossEnemyHealthBar->fillAmount(), 0.9f);
  // The ogre had taken 6 hits, but dead it counts with its whole limit of 20, so the bar drops
  // from 54/60 to 40/60.
  ogre.EnemyDeath(false);  // a dead boss counts in full
  EXPECT_FLOAT_EQ(ui->GamePlayBossEnemyHealthBar->fillAmount(), 1 - 20 / 60.0f);

  level->BossEnemyList.clear();
  em->CalculateAndAssignEnemyBossHPValue();
  EXPECT_EQ(level->AllBossesTotalHP, 60) << "an empty list keeps the last total";
}

TEST_F(EnemyDamage, TrapKillerObjectsByKind) {
  GameObject* trap = GameObject::Create("Spikes");
  trap->tag = "TrapKillerObject";
  struct Row { int kind; bool dies; int hits, shieldHits; } rows[] = {
      {EnemyType::NormalEnemyNoWeapon, true, 2, 0}, {EnemyType::MercenaryArcherWithOnlyBow, true, 2, 0},
      {EnemyType::NormalEnemyWithWeaponShield, false, 0, 1},  // the shield group takes a hit
      {EnemyType::BossEnemyWithWeapon, false, 1, 0},
      {EnemyType::SpiderBossThatShoot, false, 0, 0}, {EnemyType::EnemySpiderThatLayEggsBoss, false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    EnemyController& e = Send(r.kind);
    rt.Frame();
    // The receiver tells a trap from an arrow by the object's tag, so a bare object with that tag
    // is enough here and no collision is passed.
    Part(e, false)->CollisionEffect(trap, nullptr);
    EXPECT_EQ(e.dead, r.dies);
    // A soldier killed by the trap ends with Hits at 2, while a boss takes a single hit and the
    // two spiders take none.
    EXPECT_EQ(e.Hits, r.hits);
    EXPECT_EQ(e.ShieldHits, r.shieldHits);
  }
  EXPECT_EQ(level->KillCount, 2);
  // A ragdoll lying on the trap is not counted again.
  EnemyController& dead = Send(EnemyType::NormalEnemyNoWeapon);
  rt.Frame();
  dead.EnemyDeath(false);
  Part(dead, false)->CollisionEffect(trap, nullptr);
  EXPECT_EQ(level->KillCount, 2);
}

TEST_F(EnemyDamage, AnArrowSticksIntoThePartItStruck) {
  EnemyController& e = Send(EnemyType::RomanEnemyWithWeapon);
  rt.Frame();
  EnemyDemage* body = Part(e, false);
  ArrowInfo& arrow = Arrow();
  body->CollisionEffect(&arrow.gameObject(), nullptr);
  EXPECT_EQ(e.Hits, 1);
  // The strike uses the arrow up: its tag changes, its collider and Allow go off and its body
  // turns kinematic, so it rides along with the part it hit.
  EXPECT_EQ(arrow.gameObject().tag, "Un");
  EXPECT_EQ(arrow.transform().parent(), &body->transform());
  EXPECT_EQ(arrow.transform().localPosition(), Vector3::zero());
  EXPECT_TRUE(arrow.rig->isKinematic());
  EXPECT_FALSE(arrow.Allow);
  EXPECT_FALSE(arrow.col->enabled());
  body->CollisionEffect(&arrow.gameObject(), nullptr);  // spent: strikes nothing again
  EXPECT_EQ(e.Hits, 1);

  // The blood shows where the arrow went in, then stays in the world.
  ParticleSystem* blood = e.MyBloodList[0];
  EXPECT_TRUE(blood->gameObject().activeSelf());
  EXPECT_EQ(blood->transform().parent(), &arrow.transform());
  // After 70 frames the blood has left the arrow, so it no longer follows the enemy's movements.
  rt.Frames(70);
  EXPECT_EQ(blood->transform().parent(), nullptr);

  // The tag alone is not enough: without an ArrowInfo the object causes no hit.
  GameObject* fake = GameObject::Create("not an arrow");
  fake->tag = "Arrow";
  body->CollisionEffect(fake, nullptr);
  EXPECT_EQ(e.Hits, 1);

  e.EnemyDeath(false);
  ArrowInfo& late = Arrow();
  Part(e, true)->CollisionEffect(&late.gameObject(), nullptr);
  EXPECT_EQ(late.transform().parent(), &Part(e, true)->transform()) << "a dead body still holds the arrow";
  // The arrow struck the head, yet a dead enemy gives no head shot.
  EXPECT_EQ(level->HeadShotCount, 0);
}

TEST_F(EnemyDamage, AnArrowFlyingIntoTheHeadIsAHeadShot) {
  EnemyController& e = Send(EnemyType::SaxonEnemyWithWeapon, {0, 0, 10});
  // Held still, because the arrow is aimed at where the head is now.
  e.dontmove = true;
  rt.Frames(3);
  Vector3 head = Part(e, true)->transform().position() + Vector3{0, 0.12f, 0};
  // Starts 4 m away on the +z side and is turned to fly along -z. At 40 m/s it needs about 0.1 s,
  // or six frames, so the 30 frames below leave plenty of time for the strike.
  ArrowInfo& arrow = Arrow(head + Vector3{0, 0, 4});
  arrow.transform().SetRotation(Quaternion::Euler(0, 180, 0));
  arrow.rig->SetVelocity({0, 0, -40});
  rt.Frames(30);
  EXPECT_TRUE(e.dead);
  EXPECT_EQ(level->HeadShotCount, 1);
  EXPECT_EQ(arrow.transform().parent(), &Part(e, true)->transform()) << "it sticks in the head";
}

TEST_F(EnemyDamage, TheCatapultAndTheDragonNeverBleed) {
  for (int kind : {int(EnemyType::EnemyCatapult), int(EnemyType::EnemyTheDragonBoss), int(EnemyType::NormalEnemyNoWeapon)}) {
    EnemyController& e = Send(kind);
    rt.Frame();
    Part(e, false)->BloodExtract(&e.transform());
    bool bled = false;
    for (ParticleSystem* b : e.MyBloodList) bled |= b->gameObject().activeSelf();
    // The soldier is the counterpart: it must bleed from the very same call, or the two quiet
    // kinds would prove nothing.
    EXPECT_EQ(bled, kind == EnemyType::NormalEnemyNoWeapon) << "kind " << kind;
  }
}

}  // namespace
}  // namespace wb
