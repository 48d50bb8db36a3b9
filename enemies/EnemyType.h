/*
 * Names one of 32 enemy kinds and carries two settings beside it: whether the enemy runs, and
 * which template to take where a kind has several. It is plain data with default values, so a
 * record nobody filled in is a walking NormalEnemyNoWeapon with index 0. Code that handles enemies
 * asks the is... tests instead of comparing numbers. Each test compares enemyType with a single
 * value, so exactly one of them is true for a value from 0 to 31.
 */
#pragma once
// EnemyType: the kind record of an enemy, stored in level waves and in every enemy. The values of
// Type are written in level files and must never be renumbered.

#include <cstdint>

namespace wb {

struct EnemyType {
  // Values 0 to 14 form five families of three, in the order no weapon, weapon, weapon with
  // shield: the Roman family starts at 6, so its shield bearer is 6 + 2 = 8. From 15 on there is
  // no such pattern and nothing may be computed from the number. The fixed int32_t base lets the
  // enum hold a number outside the list, for which all the tests answer false.
  enum Type : int32_t {
    NormalEnemyNoWeapon = 0,
    NormalEnemyWithWeapon = 1,
    NormalEnemyWithWeaponShield = 2,
    VickingEnemyNoWeapon = 3,
    VickingEnemyWithWeapon = 4,
    VickingEnemyWithWeaponShield = 5,
    RomanEnemyWithNoWeapon = 6,
    RomanEnemyWithWeapon = 7,
    RomanEnemyWithWeaponShield = 8,
    SaxonEnemyWithNoWeapon = 9,
    SaxonEnemyWithWeapon = 10,
    SaxonEnemyWithWeaponShield = 11,
    BossEnemyWithNoWeapon = 12,
    BossEnemyWithWeapon = 13,
    BossEnemyWithWeaponShield = 14,
    MercenaryArcherWithOnlyBow = 15,
    SpiderBossThatShoot = 16,
    EnemyThiefThatPlaceBomb = 17,
    RomanEnemyThatHoldWeaponShieldOnTheirHead = 18,
    EnemySpearThrower = 19,
    BuffaloBossTheDestroyer = 20,
    // Not the same kind as EnemyBuffaloTheDestoryerThatShootBallista: this is 21, the other 29,
    // and a test for one is false for the other.
    BuffaloBossTheDestoryerThatShootBallista = 21,
    EnemyCatapult = 22,
    EnemyWolfBoss = 23,
    EnemyDemonBoss = 24,
    EnemyTheDragonBoss = 25,
    EnemySpiderChild = 26,
    EnemySpiderThatLayEggsBoss = 27,
    EnemyMiniWolfBoss = 28,
    EnemyBuffaloTheDestoryerThatShootBallista = 29,
    BarbarianVickingEnemyWithWeapon = 30,
    SpartanWithShieldThatDeflectsArrows = 31,
  };
  // One more than the highest value, 31, so an array of this size can be indexed by any listed
  // kind. A new kind takes the value 32 and raises this to 33.
  static constexpr int kKinds = 32;

  Type enemyType = NormalEnemyNoWeapon;
  bool Run = false;     // runs (run speed and animation) instead of walking
  int32_t BossIndex = 0;  // template index inside the kind's list, for kinds picked by index

  bool isNormalEnemyNoWeapon() const { return enemyType == NormalEnemyNoWeapon; }
  bool isNormalEnemyWithWeapon() const { return enemyType == NormalEnemyWithWeapon; }
  bool isNormalEnemyWithWeaponShield() const { return enemyType == NormalEnemyWithWeaponShield; }
  bool isVickingEnemyNoWeapon() const { return enemyType == VickingEnemyNoWeapon; }
  // Exact match, not a family test: a BarbarianVickingEnemyWithWeapon (30) answers false here and
  // has to be asked for separately.
  bool isVickingEnemyWithWeapon() const { return enemyType == VickingEnemyWithWeapon; }
  bool isVickingEnemyWithWeaponShield() const { return enemyType == VickingEnemyWithWeaponShield; }
  bool isRomanEnemyNoWeapon() const { return enemyType == RomanEnemyWithNoWeapon; }
  bool isRomanEnemyWithWeapon() const { return enemyType == RomanEnemyWithWeapon; }
  bool isRomanEnemyWithWeaponShield() const { return enemyType == RomanEnemyWithWeaponShield; }
  bool isSaxonEnemyNoWeapon() const { return enemyType == SaxonEnemyWithNoWeapon; }
  bool isSaxonEnemyWithWeapon() const { return enemyType == SaxonEnemyWithWeapon; }
  bool isSaxonEnemyWithWeaponShield() const { return enemyType == SaxonEnemyWithWeaponShield; }
  // The three Oger tests read the BossEnemy values 12 to 14. Other bosses, such as EnemyWolfBoss
  // (23), answer false to them.
  bool isOgerBossEnemyWithNoWeapon() const { return enemyType == BossEnemyWithNoWeapon; }
  bool isOgerBossEnemyWithWeapon() const { return enemyType == BossEnemyWithWeapon; }
  bool isOgerBossEnemyWithWeaponShield() const { return enemyType == BossEnemyWithWeaponShield; }
  bool isMercenaryArcherWithOnlyBow() const { return enemyType == MercenaryArcherWithOnlyBow; }
  bool isSpiderBossThatShoot() const { return enemyType == SpiderBossThatShoot; }
  bool isEnemyThiefThatPlaceBomb() const { return enemyType == EnemyThiefThatPlaceBomb; }
  bool isRomanEnemyThatHoldWeaponShieldOnTheirHead() const { return enemyType == RomanEnemyThatHoldWeaponShieldOnTheirHead; }
  bool isEnemySpearThrower() const { return enemyType == EnemySpearThrower; }
  bool isBuffaloBossTheDestroyer() const { return enemyType == BuffaloBossTheDestroyer; }
  bool isBuffaloBossTheDestoryerThatShootBallista() const { return enemyType == BuffaloBossTheDestoryerThatShootBallista; }
  bool isEnemyCatapult() const { return enemyType == EnemyCatapult; }
  bool isEnemyWolfBoss() const { return enemyType == EnemyWolfBoss; }
  bool isEnemyDemonBoss() const { return enemyType == EnemyDemonBoss; }
  bool isEnemyTheDragonBoss() const { return enemyType == EnemyTheDragonBoss; }
  bool isEnemySpiderChild() const { return enemyType == EnemySpiderChild; }
  bool isEnemySpiderThatLayEggsBoss() const { return enemyType == EnemySpiderThatLayEggsBoss; }
  bool isEnemyMiniWolfBoss() const { return enemyType == EnemyMiniWolfBoss; }
  bool isEnemyBuffaloTheDestoryerThatShootBallista() const { return enemyType == EnemyBuffaloTheDestoryerThatShootBallista; }
  bool isBarbarianVickingEnemyWithWeapon() const { return enemyType == BarbarianVickingEnemyWithWeapon; }
  bool isSpartanWithShieldThatDeflectsArrows() const { return enemyType == SpartanWithShieldThatDeflectsArrows; }
};

}  // namespace wb
