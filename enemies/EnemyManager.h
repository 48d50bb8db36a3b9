#pragma once
// EnemyManager: the rule book of the 32 enemy kinds and the maker of enemies. One per gameplay
// scene; its transform is the parent of every enemy. It holds one template list per kind, makes
// an enemy from a wave entry, and answers every "does this rule apply to this kind" question
// through the named predicates below, so behaviour code never lists kinds itself. The predicates
// read only the enemy's own kind record and hold no state, so they are static and work before
// the scene's instance exists.

#include <vector>

#include "enemies/EnemyType.h"
#include "platform/Scene.h"

namespace wb {

class ArrowInfo;
class EnemyController;

class EnemyManager : public Component {
  WB_COMPONENT(EnemyManager)
 public:
  struct EnemiesCredentials {
    Ref<EnemyController> EnemyPrefab;  // a template whose root carries EnemyController or a subclass
  };
  struct EnemiesPrefabs {
    std::vector<EnemiesCredentials> Prefabs;
  };

  static inline Ref<EnemyManager> instance;

  // ---- one template list per kind (kind value in brackets) ----
  EnemiesPrefabs NormalEnemyNoWeaponPrefab;                        // 0
  EnemiesPrefabs NormalEnemyWithWeaponPrefab;                      // 1
  EnemiesPrefabs NormalEnemyWithWeaponShieldPrefab;                // 2
  EnemiesPrefabs VickingEnemyNoWeaponPrefab;                       // 3
  EnemiesPrefabs VickingEnemyWithWeaponPrefab;                     // 4
  EnemiesPrefabs VickingEnemyWithWeaponShieldPrefab;               // 5
  EnemiesPrefabs BarbarianVickingEnemyWithWeaponPrefab;            // 30
  EnemiesPrefabs SaxonEnemyNoWeaponPrefab;                         // 9
  EnemiesPrefabs SaxonEnemyWithWeaponPrefab;                       // 10
  EnemiesPrefabs SaxonEnemyWithWeaponShieldPrefab;                 // 11
  EnemiesPrefabs RomanEnemyNoWeaponPrefab;                         // 6
  EnemiesPrefabs RomanEnemyWithWeaponPrefab;                       // 7
  EnemiesPrefabs RomanEnemyWithWeaponShieldPrefab;                 // 8
  EnemiesPrefabs RomanEnemyThatHoldWeaponShieldOnTheirHeadPrefab;  // 18
  EnemiesPrefabs OgerBossEnemyNoWeaponPrefab;                      // 12
  EnemiesPrefabs OgerBossEnemyWeaponPrefab;                        // 13
  EnemiesPrefabs OgerBossEnemyWeaponShieldPrefab;                  // 14
  EnemiesPrefabs MercenaryArcherWithOnlyBowPrefab;                 // 15
  EnemiesPrefabs SpiderBossThatShootPrefab;                        // 16
  EnemiesPrefabs EnemyThiefThatPlaceBombPrefab;                    // 17
  EnemiesPrefabs EnemySpearThrowerPrefab;                          // 19
  EnemiesPrefabs EnemyBuffaloBossTheDestroyerPrefab;               // 20
  EnemiesPrefabs EnemyBuffaloBossTheDestoryerThatShootBallistaPrefab;  // 21
  EnemiesPrefabs EnemyBuffaloTheDestoryerThatShootBallistaPrefab;  // 29
  EnemiesPrefabs EnemyCatapultPrefab;                              // 22
  EnemiesPrefabs EnemyWolfBossPrefab;                              // 23
  EnemiesPrefabs EnemyMiniWolfBossPrefab;                          // 28
  EnemiesPrefabs EnemyDemonBossPrefab;                             // 24
  EnemiesPrefabs EnemyTheDragonPrefab;                             // 25
  EnemiesPrefabs EnemySpiderChildPrefab;                           // 26
  EnemiesPrefabs EnemySpiderThatLayEggsBossPrefab;                 // 27
  EnemiesPrefabs EnemySpartanWithShieldThatDeflectsArrowsPrefab;   // 31

  void Awake() override;

  // ---- the kind table ----
  enum class Pick { Random, Index };                // how a template is chosen inside the kind's list
  enum class ShieldFlags { Template, On, Off };      // what creation writes into the shield flags
  struct SpeedRange {
    float min = 0, max = 0;  // world units per second; a new speed is drawn in [min, max] each time
  };
  struct KindInfo {
    Pick pick = Pick::Random;
    ShieldFlags shield = ShieldFlags::Template;
    SpeedRange walk, run;
  };
  static bool IsKind(int value) { return value >= 0 && value < EnemyType::kKinds; }
  static const KindInfo& Kind(EnemyType::Type kind);  // kind must satisfy IsKind
  EnemiesPrefabs* PrefabsOf(EnemyType::Type kind);   // null for a value outside 0..31

  // ---- creation and set-up ----
  // A new enemy of the entry's kind at the origin, active, or null (logged) when the kind, the
  // index or the list cannot give one.
  EnemyController* GetEnemyPrefab(EnemyType enemyType);
  int ReturnBossIndex(const EnemiesPrefabs& Prefab, const EnemyType& enemyType) const;
  void InitialEnemyRequirementAdjusments(EnemyController* EC);  // when the level sends it
  void CalculateAndAssignEnemyBossHPValue();                    // once the level's enemies exist
  void AMIBossInceaseMyHitPower(EnemyController* EC);           // the enemy's first frame
  void ChangeDirectionDecisionAboutEnemies(EnemyController* EC, Transform* Direction1);
  void SpiderReadytoShoot(EnemyController* EC);
  void SpiderNowShootWeapon(EnemyController* EC);

  // ---- the rule table; each reads EC->MyType and is false for a null enemy ----
  static bool AmIBoss(const EnemyController* EC);
  static bool AMINormalEnemy(const EnemyController* EC);
  static bool AMIWeaponEnemy(const EnemyController* EC);
  static bool AMIWeaponWithShieldEnemy(const EnemyController* EC);
  static bool AMIEnemyThatThrowWeapon(const EnemyController* EC);
  static bool EnemyThatCanDieDirectFromExplosion(const EnemyController* EC);
  static bool AMIEnemyThatCanbeingKilledDInOneGoByExpolionColliderKnownAsTrapKillerObj(const EnemyController* EC);
  static bool IggnoreMyOwnTrapKillerObject(const EnemyController* EC, const GameObject* other);  // other unused
  static bool EnemyThatCanNotGetHitOnHead(const EnemyController* EC);
  static bool IamBossThatHasDifferentHitAnimations(const EnemyController* EC);
  static bool EnemyThatDonotBleed(const EnemyController* EC);
  static bool EnemyThatHasNoShieldThatCannotBeKilledByPoisonArrowDirect(const EnemyController* EC);
  static bool AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(const EnemyController* EC);

  // ---- animation choices ----
  void PlayMovementAnimationAccordingly(EnemyController* E, const EnemyType& enemyType);
  void PlayMyAttackAnimation(EnemyController* EC);
  void SetPlayerSpeed(EnemyController* E, const EnemyType& enemyType);
  void PlayEnemyBossDeathAnimation(EnemyController* EC);

  // ---- hit helpers ----
  // Sticks an arrow into what it struck: stopped, parented (at the pivot when SetPosition), spent.
  void ArrowAdjustmentWhenHitEnemySkin(ArrowInfo* AI, Transform* Parent, bool SetPosition);
  void PlayEnemyHitSound(EnemyController* EC);

  // ---- deaths ----
  // Whether one more enemy may turn into a ragdoll this frame (at most kRagdollsPerFrame do).
  static constexpr int kRagdollsPerFrame = 20;
  bool TakeRagdollTurn();

 private:
  int ragdollFrame_ = -1;
  int ragdollTurns_ = 0;
};

}  // namespace wb
