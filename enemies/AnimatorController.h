#pragma once
// AnimatorController: the wrapper through which enemies (and the player's archer) choose their
// animation. One animator state machine serves every model: the int parameter "EnemyType" picks
// the family of clips, "AnimationCategory" the action within it (0 walk, 1 run, 2 attack or
// shoot, 3-5 injuries, 6 death, 7 the archer's shot; the spiders die on 3). Each operation sets
// both parameters and the root-motion switch; the archer uses "Phase" alone. Every operation
// does nothing while the animator is missing.

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;
class PlayerController;

class AnimatorController : public Component {
  WB_COMPONENT(AnimatorController)
 public:
  static inline const char* const kFamily = "EnemyType";
  static inline const char* const kCategory = "AnimationCategory";
  static inline const char* const kPhase = "Phase";
  static inline const char* const kShootState = "Shoot";  // the archer's state for "Phase" 1

  Ref<Animator> animator;                        // the model's animator
  Ref<PlayerController> PC;                      // set on the player's wrapper; not read here
  Ref<EnemyController> EC;                       // set on an enemy's wrapper; not read here
  Ref<SkinnedMeshRenderer> PlayerSkinMeshRenderer;  // template reference; not read
  bool Enemy = false;                            // template flag; not read

  // ---- enemy operations, by family ("EnemyType") and action ("AnimationCategory") ----
  // 0 soldiers without a weapon
  void PlayEnemyWalkWithNoWeapon() { Play(0, 0, true); }
  void PlayEnemyRunWithNoWeapon() { Play(0, 1, true); }
  void PlayEnemyAttackWithNoWeapon() { Play(0, 2, true); }
  // 1 soldiers with a weapon
  void PlayEnemyWalkWithWeapon() { Play(1, 0, true); }
  void PlayEnemyRunWithWeapon() { Play(1, 1, true); }
  void PlayEnemyAttackWithWeapon() { Play(1, 2, true); }
  // 2 soldiers with weapon and shield
  void PlayEnemyWalkWithWeaponAndShield() { Play(2, 0, true); }
  void PlayEnemyRunWithWeaponAndShield() { Play(2, 1, true); }
  void PlayEnemyAttackWithWeaponAndShield() { Play(2, 2, true); }
  // 3 ogre boss without a weapon
  void PlayBossWalkWithNoWeapon() { Play(3, 0, true); }
  void PlayBossRunWithNoWeapon() { Play(3, 1, true); }
  void PlayBossAttackWithNoWeapon() { Play(3, 2, true); }
  void PlayBossAttackWithNoWeaponInjury0() { Play(3, 3, true); }
  void PlayBossAttackWithNoWeaponInjury100() { Play(3, 4, true); }
  void PlayBossAttackWithNoWeaponInjuryCrawl() { Play(3, 5, true); }
  void PlayBossAttackWithNoWeaponDeath() { Play(3, 6, true); }
  // 4 ogre boss with a weapon
  void PlayBossWalkWithWeapon() { Play(4, 0, true); }
  void PlayBossRunWithWeapon() { Play(4, 1, true); }
  void PlayBossAttackWithWeapon() { Play(4, 2, true); }
  void PlayBossAttackWithWeaponInjury0() { Play(4, 3, true); }
  void PlayBossAttackWithWeaponInjury100() { Play(4, 4, true); }
  void PlayBossAttackWithWeaponInjuryCrawl() { Play(4, 5, true); }
  void PlayBossAttackWithWeaponDeath() { Play(4, 6, true); }
  // 5 ogre boss with weapon and shield
  void PlayBossWalkWithWeaponShield() { Play(5, 0, true); }
  void PlayBossRunWithWeaponShield() { Play(5, 1, true); }
  void PlayBossAttackWithWeaponShield() { Play(5, 2, true); }
  // 6 archer
  void PlayEnemyArcherWalkWithOnlyBow() { Play(6, 0, true); }
  void PlayEnemyArcherRunWithOnlyBow() { Play(6, 1, true); }
  void PlayEnemyArcherArrowShootAnimation1() { Play(6, 7, false); }
  // 7 thief
  void PlayEnemyThiefWalk() { Play(7, 0, true); }
  void PlayEnemyThiefRun() { Play(7, 1, true); }
  void PlayEnemyThiefAttack() { Play(7, 2, true); }
  // 8 shooting spider
  void PlayEnemySpiderThatShootBossWalk() { Play(8, 0, true); }
  void PlayEnemySpiderThatShootBossRun() { Play(8, 1, true); }
  void PlayEnemySpiderThatShootBossShoot() { Play(8, 2, true); }
  void PlayEnemySpiderThatShootBossDeath() { Play(8, 3, true); }
  // 9 spear thrower
  void PlayEnemySpearThrowerWalk() { Play(9, 0, true); }
  void PlayEnemySpearThrowerRun() { Play(9, 1, true); }
  void PlayEnemySpearThrowerAttack() { Play(9, 2, true); }
  // 10 buffalo destroyer
  void PlayBuffaloBossTheDestroyerWalk() { Play(10, 0, false); }
  void PlayBuffaloBossTheDestroyerRun() { Play(10, 1, false); }
  void PlayBuffaloBossTheDestroyerAttack() { Play(10, 2, false); }
  void PlayBuffaloBossTheDestroyerDeath() { Play(10, 6, true); }
  // 11 ballista buffalo boss
  void PlayBuffaloBossTheDestoryerThatShootBallistaWalk() { Play(11, 0, false); }
  void PlayBuffaloBossTheDestoryerThatShootBallistaRun() { Play(11, 1, false); }
  void PlayBuffaloBossTheDestoryerThatShootBallistaAttack() { Play(11, 2, false); }
  void PlayBuffaloBossTheDestoryerThatShootBallistaDeath() { Play(11, 6, true); }
  // 12 wolf boss
  void PlayEnemyWolfBossWalk() { Play(12, 0, true); }
  void PlayEnemyWolfBossRun() { Play(12, 1, true); }
  void PlayEnemyWolfBossAttack() { Play(12, 2, true); }
  void PlayEnemyWolfBossDeath() { Play(12, 6, true); }
  // 13 demon boss
  void PlayDemonBossWalk() { Play(13, 0, true); }
  void PlayDemonBossRun() { Play(13, 1, true); }
  void PlayDemonBossAttack() { Play(13, 2, true); }
  void PlayDemonBossDeath() { Play(13, 6, true); }
  // 14 dragon
  void PlayEnemyTheDragonWalk() { Play(14, 0, true); }
  void PlayEnemyTheDragonRun() { Play(14, 1, false); }
  void PlayEnemyTheDragonAttack() { Play(14, 2, false); }
  void PlayEnemyTheDragonDeath() { Play(14, 6, false); }
  // 15 egg-laying spider
  void PlayEnemySpiderThatLayEggsBossWalk() { Play(15, 0, true); }
  void PlayEnemySpiderThatLayEggsBossRun() { Play(15, 1, true); }
  void PlayEnemySpiderThatLayEggsBossShoot() { Play(15, 2, true); }
  void PlayEnemySpiderThatLayEggsBossDeath() { Play(15, 3, true); }
  // 16 mini wolf boss
  void PlayEnemyMiniWolfBossWalk() { Play(16, 0, true); }
  void PlayEnemyMiniWolfBossRun() { Play(16, 1, true); }
  void PlayEnemyMiniWolfBossAttack() { Play(16, 2, true); }
  void PlayEnemyMiniWolfBossDeath() { Play(16, 6, true); }
  // 17 ballista buffalo
  void PlayEnemyBuffaloTheDestoryerThatShootBallistaWalk() { Play(17, 0, false); }
  void PlayEnemyBuffaloTheDestoryerThatShootBallistaRun() { Play(17, 1, false); }
  void PlayEnemyBuffaloTheDestoryerThatShootBallistaAttack() { Play(17, 2, false); }
  void PlayEnemyBuffaloTheDestoryerThatShootBallistaDeath() { Play(17, 6, true); }
  // 18 barbarian viking
  void PlayBarbarianVickingEnemywithWeaponWalk() { Play(18, 0, true); }
  void PlayBarbarianVickingEnemywithWeaponRun() { Play(18, 1, true); }
  void PlayBarbarianVickingEnemywithWeaponAttack() { Play(18, 2, true); }
  // 19 spartan
  void PlaySpartanWithShieldThatDeflectsArrowsWalk() { Play(19, 0, true); }
  void PlaySpartanWithShieldThatDeflectsArrowsRun() { Play(19, 1, true); }
  void PlaySpartanWithShieldThatDeflectsArrowsAttack() { Play(19, 2, true); }

  // ---- the player's archer ----
  void PlayIdleAnimation() { PlayPhase(0); }
  // A lift while the shoot clip still plays (its reload may already have lifted the lock) finds
  // "Phase" at 1 or about to leave that state: the clip starts again, so its events fire again.
  void PlayArrowLunchAnimation();

 private:
  void Play(int family, int category, bool rootMotion);
  void PlayPhase(int phase);
};

}  // namespace wb
