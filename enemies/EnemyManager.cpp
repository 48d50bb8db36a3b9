/*
 * Makes enemies and decides, from constant tables indexed by the kind value, how each kind moves,
 * attacks and answers to hits. GetEnemyPrefab picks a template from the kind's list, copies it,
 * writes the run and shield flags and starts its walk or run. Rule questions go through a bit set:
 * a predicate hands its mask to Has, which reads the row for the enemy's own MyType. Only position
 * links a row to its kind, so the four tables must keep the order of EnemyType. Work that depends
 * on a kind's controller component, such as aiming at the gate, is chosen by kind in code.
 */
#include "enemies/EnemyManager.h"

#include <array>
#include <string>

#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemyCatapultController.h"
#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/EnemySpiderThatShootController.h"
#include "bosses/EnemyTheDragonBoss.h"
#include "core/GameKeys.h"
#include "platform/Time.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "interface/SoundManager.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "player/ArrowInfo.h"

namespace wb {

namespace {

using T = EnemyType::Type;
using Pick = EnemyManager::Pick;
using Shield = EnemyManager::ShieldFlags;

// Creation and movement per kind, indexed by the kind value.
constexpr std::array<EnemyManager::KindInfo, EnemyType::kKinds> kKinds = {{
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 0 NormalEnemyNoWeapon
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 1 NormalEnemyWithWeapon
    {Pick::Random, Shield::On, {0.5f, 0.5f}, {1.2f, 1.2f}},         // 2 NormalEnemyWithWeaponShield
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 3 VickingEnemyNoWeapon
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 4 VickingEnemyWithWeapon
    {Pick::Random, Shield::On, {0.5f, 0.5f}, {1.2f, 1.2f}},         // 5 VickingEnemyWithWeaponShield
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 6 RomanEnemyWithNoWeapon
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 7 RomanEnemyWithWeapon
    {Pick::Random, Shield::On, {0.5f, 0.5f}, {1.2f, 1.2f}},         // 8 RomanEnemyWithWeaponShield
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 9 SaxonEnemyWithNoWeapon
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 10 SaxonEnemyWithWeapon
    {Pick::Random, Shield::On, {0.5f, 0.5f}, {1.2f, 1.2f}},         // 11 SaxonEnemyWithWeaponShield
    {Pick::Index, Shield::Template, {0.3f, 0.3f}, {0.3f, 0.3f}},    // 12 BossEnemyWithNoWeapon
    {Pick::Index, Shield::Template, {0.3f, 0.3f}, {0.3f, 0.3f}},    // 13 BossEnemyWithWeapon
    {Pick::Index, Shield::On, {0.3f, 0.3f}, {0.3f, 0.3f}},          // 14 BossEnemyWithWeaponShield
    {Pick::Random, Shield::Off, {0.5f, 0.5f}, {1.2f, 1.2f}},        // 15 MercenaryArcherWithOnlyBow
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {3.0f, 3.0f}},         // 16 SpiderBossThatShoot
    {Pick::Random, Shield::Off, {0.35f, 0.35f}, {1.2f, 1.2f}},       // 17 EnemyThiefThatPlaceBomb
    {Pick::Random, Shield::On, {0.5f, 0.5f}, {1.2f, 1.2f}},         // 18 RomanEnemyThatHoldWeaponShieldOnTheirHead
    {Pick::Random, Shield::Off, {0.5f, 0.5f}, {1.2f, 1.2f}},        // 19 EnemySpearThrower
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.0f, 1.0f}},         // 20 BuffaloBossTheDestroyer
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.0f, 1.0f}},         // 21 BuffaloBossTheDestoryerThatShootBallista
    {Pick::Random, Shield::Off, {0.25f, 0.25f}, {0.5f, 0.5f}},       // 22 EnemyCatapult
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.75f, 1.75f}},        // 23 EnemyWolfBoss
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.0f, 1.0f}},         // 24 EnemyDemonBoss
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.0f, 1.0f}},         // 25 EnemyTheDragonBoss
    {Pick::Random, Shield::Template, {1.0f, 2.0f}, {2.0f, 2.5f}},   // 26 EnemySpiderChild
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {3.0f, 3.0f}},   // 27 EnemySpiderThatLayEggsBoss
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.75f, 1.75f}},        // 28 EnemyMiniWolfBoss
    {Pick::Index, Shield::Off, {0.5f, 0.5f}, {1.0f, 1.0f}},         // 29 EnemyBuffaloTheDestoryerThatShootBallista
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 30 BarbarianVickingEnemyWithWeapon
    {Pick::Random, Shield::Template, {0.5f, 0.5f}, {1.2f, 1.2f}},   // 31 SpartanWithShieldThatDeflectsArrows
}};

// The rule table as one bit set per kind.
enum Rule : uint32_t {
  // Each rule owns one bit, so a kind's rules combine with | and are tested with a single &. A new
  // rule takes the next free bit after kPoisonFlag; reusing a bit would silently merge two rules.
  kBoss = 1 << 0,
  kNormal = 1 << 1,      // group N
  kWeapon = 1 << 2,      // group W
  // Carried by the four soldier shield bearers only (2, 5, 8, 11). The shield ogre, 14, and the
  // shield-on-head roman, 18, hold shields but are not in this group, so AMIWeaponWithShieldEnemy
  // is false for them.
  kShieldGroup = 1 << 3, // group S
  kThrows = 1 << 4,
  kTrapKills = 1 << 5,
  kOwnTrapIgnored = 1 << 6,
  kHeadImmune = 1 << 7,
  kNoBlood = 1 << 8,
  kDoorStriker = 1 << 9,
  kKeepsPath = 1 << 10,
  kNoInjuryAnimations = 1 << 11,  // the inverse of IamBossThatHasDifferentHitAnimations
  kPoisonFlag = 1 << 12,          // EnemyThatHasNoShieldThatCannotBeKilledByPoisonArrowDirect
};

constexpr uint32_t kSoldierN = kNormal | kTrapKills;
constexpr uint32_t kSoldierW = kWeapon | kTrapKills;
// Shield bearers lack kTrapKills, unlike the other two soldier groups. They still count for
// EnemyThatCanDieDirectFromExplosion, which accepts any of the three group bits.
constexpr uint32_t kSoldierS = kShieldGroup;
constexpr uint32_t kBossRules = kBoss | kHeadImmune;

// One row per kind, in kind order. Leaving a row out still compiles: the later rows move up and
// the last kind reads 0, which means no rules at all. Similar names do not mean similar rows: kind
// 21 is a boss that keeps its path, while kind 29 only throws.
constexpr std::array<uint32_t, EnemyType::kKinds> kRules = {{
    kSoldierN, kSoldierW, kSoldierS,                                   // 0-2 normal
    kSoldierN, kSoldierW, kSoldierS,                                   // 3-5 viking
    kSoldierN, kSoldierW, kSoldierS,                                   // 6-8 roman
    kSoldierN, kSoldierW, kSoldierS,                                   // 9-11 saxon
    kBossRules, kBossRules, kBossRules,                                // 12-14 ogre bosses
    kThrows | kTrapKills,                                              // 15 archer
    kBossRules | kOwnTrapIgnored | kNoInjuryAnimations,                // 16 shooting spider
    kHeadImmune | kKeepsPath,                                          // 17 thief
    0,                                                                 // 18 shield-on-head roman
    kThrows | kTrapKills,                                              // 19 spear thrower
    kBossRules | kNoInjuryAnimations,                                  // 20 buffalo destroyer
    kBossRules | kKeepsPath | kNoInjuryAnimations,                     // 21 ballista buffalo boss
    kThrows | kNoBlood | kPoisonFlag,                                  // 22 catapult
    kBossRules | kDoorStriker | kNoInjuryAnimations,                   // 23 wolf boss
    kBossRules | kNoInjuryAnimations,                                  // 24 demon boss
    kBossRules | kThrows | kNoBlood | kKeepsPath,                      // 25 dragon
    kSoldierN,                                                         // 26 spider child
    kBossRules | kOwnTrapIgnored | kNoInjuryAnimations,                // 27 egg-laying spider
    kBossRules | kDoorStriker | kNoInjuryAnimations,                   // 28 mini wolf boss
    kThrows,                                                           // 29 ballista buffalo
    0,                                                                 // 30 barbarian viking
    0,                                                                 // 31 spartan
}};

// A null enemy or a kind outside the table yields an empty rule set, so a predicate that simply
// returns Has answers false for it. The range test must come before the lookup, because the array
// index itself is unchecked.
uint32_t RulesOf(const EnemyController* EC) {
  if (!EC || !EnemyManager::IsKind(EC->MyType.enemyType)) return 0;
  return kRules[size_t(EC->MyType.enemyType)];
}
// With several bits in the mask this means "any of them", not "all of them". For kind 1, kWeapon |
// kTrapKills, the mask kNormal | kWeapon | kShieldGroup leaves kWeapon, so the answer is true.
bool Has(const EnemyController* EC, uint32_t rule) { return (RulesOf(EC) & rule) != 0; }

// Movement per kind: the walk and run operations of its animation family (none for the catapult).
using Op = void (AnimatorController::*)();
using AC = AnimatorController;
// Holds pointers to AnimatorController's member functions, so choosing an animation is a table
// lookup and Call makes the actual call. A null pointer means there is nothing to play.
struct Moves {
  Op walk, run;
};
// The next three pairs are shared by the soldier families, which differ in their models but not in
// which operations they call. Changing a pair therefore changes all kinds that use it, including
// 26 for this one and 18 for kS.
constexpr Moves kN{&AC::PlayEnemyWalkWithNoWeapon, &AC::PlayEnemyRunWithNoWeapon};
constexpr Moves kW{&AC::PlayEnemyWalkWithWeapon, &AC::PlayEnemyRunWithWeapon};
constexpr Moves kS{&AC::PlayEnemyWalkWithWeaponAndShield, &AC::PlayEnemyRunWithWeaponAndShield};
constexpr std::array<Moves, EnemyType::kKinds> kMoves = {{
    kN, kW, kS, kN, kW, kS, kN, kW, kS, kN, kW, kS,  // 0-11 soldiers
    {&AC::PlayBossWalkWithNoWeapon, &AC::PlayBossRunWithNoWeapon},
    {&AC::PlayBossWalkWithWeapon, &AC::PlayBossRunWithWeapon},
    {&AC::PlayBossWalkWithWeaponShield, &AC::PlayBossRunWithWeaponShield},
    {&AC::PlayEnemyArcherWalkWithOnlyBow, &AC::PlayEnemyArcherRunWithOnlyBow},
    {&AC::PlayEnemySpiderThatShootBossWalk, &AC::PlayEnemySpiderThatShootBossRun},
    {&AC::PlayEnemyThiefWalk, &AC::PlayEnemyThiefRun},
    kS,  // 18 walks and runs like a shield bearer
    {&AC::PlayEnemySpearThrowerWalk, &AC::PlayEnemySpearThrowerRun},
    {&AC::PlayBuffaloBossTheDestroyerWalk, &AC::PlayBuffaloBossTheDestroyerRun},
    {&AC::PlayBuffaloBossTheDestoryerThatShootBallistaWalk, &AC::PlayBuffaloBossTheDestoryerThatShootBallistaRun},
    {nullptr, nullptr},  // 22 catapult
    {&AC::PlayEnemyWolfBossWalk, &AC::PlayEnemyWolfBossRun},
    {&AC::PlayDemonBossWalk, &AC::PlayDemonBossRun},
    {&AC::PlayEnemyTheDragonWalk, &AC::PlayEnemyTheDragonRun},
    kN,  // 26 spider child
    {&AC::PlayEnemySpiderThatLayEggsBossWalk, &AC::PlayEnemySpiderThatLayEggsBossRun},
    {&AC::PlayEnemyMiniWolfBossWalk, &AC::PlayEnemyMiniWolfBossRun},
    {&AC::PlayEnemyBuffaloTheDestoryerThatShootBallistaWalk, &AC::PlayEnemyBuffaloTheDestoryerThatShootBallistaRun},
    {&AC::PlayBarbarianVickingEnemywithWeaponWalk, &AC::PlayBarbarianVickingEnemywithWeaponRun},
    {&AC::PlaySpartanWithShieldThatDeflectsArrowsWalk, &AC::PlaySpartanWithShieldThatDeflectsArrowsRun},
}};

// The attack played on reaching the gate; null where the kind runs its own attack loop (or, for
// kind 18, keeps walking and never strikes).
constexpr std::array<Op, EnemyType::kKinds> kAttacks = {{
    &AC::PlayEnemyAttackWithNoWeapon, &AC::PlayEnemyAttackWithWeapon, &AC::PlayEnemyAttackWithWeaponAndShield,
    &AC::PlayEnemyAttackWithNoWeapon, &AC::PlayEnemyAttackWithWeapon, &AC::PlayEnemyAttackWithWeaponAndShield,
    &AC::PlayEnemyAttackWithNoWeapon, &AC::PlayEnemyAttackWithWeapon, &AC::PlayEnemyAttackWithWeaponAndShield,
    &AC::PlayEnemyAttackWithNoWeapon, &AC::PlayEnemyAttackWithWeapon, &AC::PlayEnemyAttackWithWeaponAndShield,
    &AC::PlayBossAttackWithNoWeapon,                 // 12
    &AC::PlayBossAttackWithWeapon,                   // 13
    &AC::PlayBossAttackWithWeaponShield,             // 14
    &AC::PlayEnemyArcherArrowShootAnimation1,        // 15
    &AC::PlayEnemySpiderThatShootBossShoot,          // 16
    nullptr, nullptr, nullptr,                       // 17-19
    &AC::PlayBuffaloBossTheDestroyerAttack,          // 20
    nullptr, nullptr,                                // 21, 22
    &AC::PlayEnemyWolfBossAttack,                    // 23
    &AC::PlayDemonBossAttack,                        // 24
    &AC::PlayEnemyTheDragonAttack,                   // 25
    &AC::PlayEnemyAttackWithNoWeapon,                // 26
    nullptr,                                         // 27
    &AC::PlayEnemyMiniWolfBossAttack,                // 28
    nullptr,                                         // 29
    &AC::PlayBarbarianVickingEnemywithWeaponAttack,  // 30
    &AC::PlaySpartanWithShieldThatDeflectsArrowsAttack,  // 31
}};

// Both ways of having nothing to play end quietly here: a null entry in the table, or an enemy
// without an animator. Callers can pass a table entry straight in without testing it.
void Call(EnemyController* EC, Op op) {
  if (EC && op)
    if (AnimatorController* ac = EC->AC) (ac->*op)();
}

}  // namespace

// The latest manager to wake becomes the one that other code reaches through instance.
void EnemyManager::Awake() { instance = this; }

const EnemyManager::KindInfo& EnemyManager::Kind(EnemyType::Type kind) { return kKinds[size_t(kind)]; }

// The result points into this manager's own members, so it is valid only as long as the manager
// is, and callers must not free it. The list may still be empty; GetEnemyPrefab checks for that.
EnemyManager::EnemiesPrefabs* EnemyManager::PrefabsOf(EnemyType::Type kind) {
  switch (kind) {
    case T::NormalEnemyNoWeapon: return &NormalEnemyNoWeaponPrefab;
    case T::NormalEnemyWithWeapon: return &NormalEnemyWithWeaponPrefab;
    case T::NormalEnemyWithWeaponShield: return &NormalEnemyWithWeaponShieldPrefab;
    case T::VickingEnemyNoWeapon: return &VickingEnemyNoWeaponPrefab;
    case T::VickingEnemyWithWeapon: return &VickingEnemyWithWeaponPrefab;
    case T::VickingEnemyWithWeaponShield: return &VickingEnemyWithWeaponShieldPrefab;
    case T::RomanEnemyWithNoWeapon: return &RomanEnemyNoWeaponPrefab;
    case T::RomanEnemyWithWeapon: return &RomanEnemyWithWeaponPrefab;
    case T::RomanEnemyWithWeaponShield: return &RomanEnemyWithWeaponShieldPrefab;
    case T::SaxonEnemyWithNoWeapon: return &SaxonEnemyNoWeaponPrefab;
    case T::SaxonEnemyWithWeapon: return &SaxonEnemyWithWeaponPrefab;
    case T::SaxonEnemyWithWeaponShield: return &SaxonEnemyWithWeaponShieldPrefab;
    case T::BossEnemyWithNoWeapon: return &OgerBossEnemyNoWeaponPrefab;
    case T::BossEnemyWithWeapon: return &OgerBossEnemyWeaponPrefab;
    case T::BossEnemyWithWeaponShield: return &OgerBossEnemyWeaponShieldPrefab;
    case T::MercenaryArcherWithOnlyBow: return &MercenaryArcherWithOnlyBowPrefab;
    case T::SpiderBossThatShoot: return &SpiderBossThatShootPrefab;
    case T::EnemyThiefThatPlaceBomb: return &EnemyThiefThatPlaceBombPrefab;
    case T::RomanEnemyThatHoldWeaponShieldOnTheirHead: return &RomanEnemyThatHoldWeaponShieldOnTheirHeadPrefab;
    case T::EnemySpearThrower: return &EnemySpearThrowerPrefab;
    case T::BuffaloBossTheDestroyer: return &EnemyBuffaloBossTheDestroyerPrefab;
    case T::BuffaloBossTheDestoryerThatShootBallista: return &EnemyBuffaloBossTheDestoryerThatShootBallistaPrefab;
    case T::EnemyCatapult: return &EnemyCatapultPrefab;
    case T::EnemyWolfBoss: return &EnemyWolfBossPrefab;
    case T::EnemyDemonBoss: return &EnemyDemonBossPrefab;
    case T::EnemyTheDragonBoss: return &EnemyTheDragonPrefab;
    case T::EnemySpiderChild: return &EnemySpiderChildPrefab;
    case T::EnemySpiderThatLayEggsBoss: return &EnemySpiderThatLayEggsBossPrefab;
    case T::EnemyMiniWolfBoss: return &EnemyMiniWolfBossPrefab;
    case T::EnemyBuffaloTheDestoryerThatShootBallista: return &EnemyBuffaloTheDestoryerThatShootBallistaPrefab;
    case T::BarbarianVickingEnemyWithWeapon: return &BarbarianVickingEnemyWithWeaponPrefab;
    case T::SpartanWithShieldThatDeflectsArrows: return &EnemySpartanWithShieldThatDeflectsArrowsPrefab;
  }
  // Reached only by a value that names no kind, for instance an integer cast to the enum. With no
  // default label above, a compiler that warns about unhandled enumerators will point at a kind
  // added without its list.
  return nullptr;
}

// ---- creation and set-up ----

EnemyController* EnemyManager::GetEnemyPrefab(EnemyType enemyType) {
  EnemiesPrefabs* list = PrefabsOf(enemyType.enemyType);
  // This has to stop a bad kind before Kind is called below, since Kind indexes its table without
  // a check.
  if (!list) {
    Log::Error("EnemyManager: no enemy kind " + std::to_string(int(enemyType.enemyType)));
    return nullptr;
  }
  const KindInfo& kind = Kind(enemyType.enemyType);
  int count = int(list->Prefabs.size());
  // Kinds marked Index take the exact template the entry asks for, so a wave can name a particular
  // boss. The others draw one at random from their list.
  int index = kind.pick == Pick::Index ? ReturnBossIndex(*list, enemyType) : Random::Range(0, count);
  // Covers both ways of choosing. An entry asking for index 2 in a list of 2 is refused, as the
  // valid ones are 0 and 1. An empty list has a count of 0, so no index can pass, whatever the
  // draw returned.
  if (index < 0 || index >= count) {
    Log::Error("EnemyManager: kind " + std::to_string(int(enemyType.enemyType)) + " has no template " +
               std::to_string(index) + " (list of " + std::to_string(count) + ")");
    return nullptr;
  }
  EnemyController* prefab = list->Prefabs[size_t(index)].EnemyPrefab;
  if (!prefab) {
    Log::Error("EnemyManager: template " + std::to_string(index) + " of kind " +
               std::to_string(int(enemyType.enemyType)) + " is missing");
    return nullptr;
  }
  EnemyController* enemy = Instantiate(*prefab, Vector3::zero(), Quaternion::identity());
  if (!enemy) return nullptr;
  // Only Run is taken from the entry; the rest of MyType, the kind included, stays as the template
  // has it. A template must therefore carry the kind of the list it sits in, or the enemy would be
  // picked as one kind and then move and be judged as another.
  enemy->MyType.Run = enemyType.Run;
  // On and Off write both shield flags together, overruling the template. For example, kind 2
  // always starts with both set and kind 15 with both clear, while kind 0 keeps whatever its
  // template says.
  if (kind.shield != ShieldFlags::Template) {
    enemy->AmIShieldEnemy = enemy->AmIUsingShield = kind.shield == ShieldFlags::On;
  }
  // Comes after Run has been written, because that flag decides between the walk and the run
  // operation.
  PlayMovementAnimationAccordingly(enemy, enemy->MyType);
  return enemy;
}

// Returns the entry's index as it is, with no range check of its own; GetEnemyPrefab compares it
// with the list's size before using it.
int EnemyManager::ReturnBossIndex(const EnemiesPrefabs&, const EnemyType& enemyType) const {
  return enemyType.BossIndex;
}

namespace {
// Looked up again on each call instead of being stored, so callers follow a change of level. It is
// null when there is no level manager or no current level, and callers must test for that.
LevelInfo* CurrentLevel() {
  return LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
}
// Works for any controller type that has a MyTargetDirection member. It does nothing when the
// enemy lacks that component or no level is current, so the launcher then keeps the target it
// already had.
template <class Launcher>
void AimAtGate(EnemyController& EC) {
  LevelInfo* level = CurrentLevel();
  if (Launcher* launcher = EC.GetComponent<Launcher>(); launcher && level) launcher->MyTargetDirection = level->MyGateDirection;
}
}  // namespace

void EnemyManager::InitialEnemyRequirementAdjusments(EnemyController* EC) {
  if (!EC) return;
  switch (EC->MyType.enemyType) {
    case T::MercenaryArcherWithOnlyBow: AimAtGate<EnemyArcherController>(*EC); break;
    case T::SpiderBossThatShoot: AimAtGate<EnemySpiderThatShootController>(*EC); break;
    // The boss and the ordinary ballista buffalo are separate kinds but share one controller
    // class, so one lookup serves both.
    case T::BuffaloBossTheDestoryerThatShootBallista:
    case T::EnemyBuffaloTheDestoryerThatShootBallista: AimAtGate<BuffaloBossTheDestoryerThatShootBallista>(*EC); break;
    case T::EnemyCatapult: AimAtGate<EnemyCatapultController>(*EC); break;
    case T::EnemyTheDragonBoss: AimAtGate<EnemyTheDragonBoss>(*EC); break;
    case T::EnemySpiderThatLayEggsBoss: AimAtGate<EnemySpiderThatLayEggsBossController>(*EC); break;
    default: break;
  }
}

void EnemyManager::CalculateAndAssignEnemyBossHPValue() {
  LevelInfo* level = CurrentLevel();
  // An empty boss list leaves AllBossesTotalHP at its earlier value. Past this point the total is
  // first cleared, so calling this again does not count a boss twice, and a level not marked
  // BossLevel ends with 0.
  if (!level || level->BossEnemyList.empty()) return;
  level->AllBossesTotalHP = 0;
  if (!level->BossLevel) return;
  for (EnemyController* boss : level->BossEnemyList) {
    if (!boss) continue;
    level->AllBossesTotalHP += boss->MaxHitToTake;
    // The shield is a second pool on top of the body. A boss with MaxHitToTake 10 and
    // MaxShieldHitToTake 5 adds 15 when AmIShieldEnemy is set and 10 when it is not.
    if (boss->AmIShieldEnemy) level->AllBossesTotalHP += boss->MaxShieldHitToTake;
  }
}

void EnemyManager::AMIBossInceaseMyHitPower(EnemyController* EC) {
  // The predicate also admits an enemy through its own IAmBossThatHitDoorMoreThenOnce flag. If
  // such an enemy is neither wolf kind, no branch below matches and its doordamage stays as it
  // was.
  if (!EC || !AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(EC)) return;
  if (EC->MyType.isEnemyMiniWolfBoss()) {
    EC->doordamage = 0.5f;
  } else if (EC->MyType.isEnemyWolfBoss()) {
    // One fifth of the gate's health, rounded up to a whole number: a gate at 12 gives 2.4, so the
    // damage is 3. Without GameKeys the health is taken as 15.
    float gateHealth = GameKeys::instance ? GameKeys::instance->GetGateHealth() : 15;
    EC->doordamage = float(Mathf::CeilToInt(gateHealth * 0.2f));
  }
}

void EnemyManager::ChangeDirectionDecisionAboutEnemies(EnemyController* EC, Transform* Direction1) {
  // Kinds 17, 21 and 25 carry kKeepsPath, so the new direction is dropped for them without notice.
  // For the rest it is stored as given, a null included.
  if (!EC || Has(EC, kKeepsPath)) return;
  EC->Direction = Direction1;
}

// The two spider kinds have unrelated controller components, so the kind decides which one to look
// up. This and SpiderNowShootWeapon read enemytype, not the MyType that the rule table uses, so
// both members matter for a spider. Other kinds are ignored.
void EnemyManager::SpiderReadytoShoot(EnemyController* EC) {
  if (!EC) return;
  if (EC->enemytype.isSpiderBossThatShoot()) {
    if (auto* spider = EC->GetComponent<EnemySpiderThatShootController>()) spider->ReadyMyFirstWeaponShoot();
  } else if (EC->enemytype.isEnemySpiderThatLayEggsBoss()) {
    if (auto* spider = EC->GetComponent<EnemySpiderThatLayEggsBossController>()) spider->ReadyMyFirstWeaponShoot();
  }
}

void EnemyManager::SpiderNowShootWeapon(EnemyController* EC) {
  if (!EC) return;
  if (EC->enemytype.isSpiderBossThatShoot()) {
    if (auto* spider = EC->GetComponent<EnemySpiderThatShootController>()) spider->ShootMyWeapon();
  } else if (EC->enemytype.isEnemySpiderThatLayEggsBoss()) {
    if (auto* spider = EC->GetComponent<EnemySpiderThatLayEggsBossController>()) spider->ShootMyWeapon();
  }
}

// ---- the rule table ----

bool EnemyManager::AmIBoss(const EnemyController* EC) { return Has(EC, kBoss); }
bool EnemyManager::AMINormalEnemy(const EnemyController* EC) { return Has(EC, kNormal); }
bool EnemyManager::AMIWeaponEnemy(const EnemyController* EC) { return Has(EC, kWeapon); }
bool EnemyManager::AMIWeaponWithShieldEnemy(const EnemyController* EC) { return Has(EC, kShieldGroup); }
bool EnemyManager::AMIEnemyThatThrowWeapon(const EnemyController* EC) { return Has(EC, kThrows); }
// True for any of the three soldier groups, which means kinds 0 to 11 and the spider child, 26.
// This is wider than kTrapKills for shield bearers, but leaves out the archer and the spear
// thrower, which have kTrapKills and no group bit.
bool EnemyManager::EnemyThatCanDieDirectFromExplosion(const EnemyController* EC) {
  return Has(EC, kNormal | kWeapon | kShieldGroup);
}
bool EnemyManager::AMIEnemyThatCanbeingKilledDInOneGoByExpolionColliderKnownAsTrapKillerObj(const EnemyController* EC) {
  return Has(EC, kTrapKills);
}
bool EnemyManager::IggnoreMyOwnTrapKillerObject(const EnemyController* EC, const GameObject*) {
  return Has(EC, kOwnTrapIgnored);
}
bool EnemyManager::EnemyThatCanNotGetHitOnHead(const EnemyController* EC) {
  return EC && (EC->AmIBoss() || EC->MyType.isEnemyThiefThatPlaceBomb());
}
// The table stores the opposite of this answer, so the null test is essential: Has is false for a
// null enemy, and negating that alone would give true. Despite the name, it is also true for
// ordinary soldiers, whose rows lack the bit.
bool EnemyManager::IamBossThatHasDifferentHitAnimations(const EnemyController* EC) {
  return EC && !Has(EC, kNoInjuryAnimations);
}
bool EnemyManager::EnemyThatDonotBleed(const EnemyController* EC) { return Has(EC, kNoBlood); }
bool EnemyManager::EnemyThatHasNoShieldThatCannotBeKilledByPoisonArrowDirect(const EnemyController* EC) {
  return Has(EC, kPoisonFlag);
}
// Two sources can make this true: the kind, for 23 and 28, or a flag set on the single enemy. The
// flag lets one enemy qualify without changing its whole kind.
bool EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(const EnemyController* EC) {
  return EC && (Has(EC, kDoorStriker) || EC->IAmBossThatHitDoorMoreThenOnce);
}

// ---- animation choices ----

void EnemyManager::PlayMovementAnimationAccordingly(EnemyController* E, const EnemyType& enemyType) {
  if (!E || !IsKind(enemyType.enemyType)) return;
  // The lookup uses the type passed in, not the enemy's own MyType, so a caller can ask for a
  // different gait. GetEnemyPrefab passes the enemy's MyType.
  const Moves& m = kMoves[size_t(enemyType.enemyType)];
  Call(E, enemyType.Run ? m.run : m.walk);
  // Runs even if no animation was played, so the catapult, which has neither a walk nor a run
  // operation, still has its speed adjusted.
  E->AdjustEnemySpeed(enemyType);
}

// Does nothing for kinds whose entry is null: 17, 18, 19, 21, 22, 27 and 29.
void EnemyManager::PlayMyAttackAnimation(EnemyController* EC) {
  if (EC && IsKind(EC->MyType.enemyType)) Call(EC, kAttacks[size_t(EC->MyType.enemyType)]);
}

void EnemyManager::SetPlayerSpeed(EnemyController* E, const EnemyType& enemyType) {
  if (!E || !IsKind(enemyType.enemyType)) return;
  // In the present table only the spider child, 26, has a spread: it draws from 1.0 to 2.0 walking
  // and from 2.0 to 2.5 running. An ogre boss gets 0.3 either way. Comparing the floats exactly is
  // fine here, since a fixed speed is written as the same literal twice.
  const SpeedRange& s = enemyType.Run ? Kind(enemyType.enemyType).run : Kind(enemyType.enemyType).walk;
  // Only a true range draws, so fixed speeds leave the random stream alone.
  E->enemyspeed = s.min == s.max ? s.min : Random::Range(s.min, s.max);
}

void EnemyManager::PlayEnemyBossDeathAnimation(EnemyController* EC) {
  if (!EC) return;
  EC->gameObject().tag = "Un";
  AnimatorController* ac = EC->AC;
  SoundManager* sound = SoundManager::instance;
  // Inside this function kBoss is a voice and hides the rule bit of the same name, so a rule test
  // added here must not use it. The voice starts as kBoss, and only the cases that differ change
  // it.
  enum { kNone, kBoss, kBuffalo } voice = kBoss;
  // The animator is tested in each case rather than once at the top, so a boss without one still
  // gets its sound and any other work its case does.
  switch (EC->MyType.enemyType) {
    case T::BossEnemyWithNoWeapon: if (ac) ac->PlayBossAttackWithNoWeaponDeath(); break;
    case T::BossEnemyWithWeapon: if (ac) ac->PlayBossAttackWithWeaponDeath(); break;
    case T::SpiderBossThatShoot: if (ac) ac->PlayEnemySpiderThatShootBossDeath(); break;
    case T::BuffaloBossTheDestroyer:
      if (ac) ac->PlayBuffaloBossTheDestroyerDeath();
      voice = kBuffalo;
      break;
    case T::BuffaloBossTheDestoryerThatShootBallista:
      if (ac) ac->PlayBuffaloBossTheDestoryerThatShootBallistaDeath();
      voice = kBuffalo;
      break;
    case T::EnemyWolfBoss: if (ac) ac->PlayEnemyWolfBossDeath(); break;
    case T::EnemyDemonBoss: if (ac) ac->PlayDemonBossDeath(); break;
    case T::EnemyTheDragonBoss: EC->DeadEffect(); break;  // falls as a ragdoll
    case T::EnemySpiderThatLayEggsBoss:
      if (ac) ac->PlayEnemySpiderThatLayEggsBossDeath();
      // The controller is told separately from the animation, so it learns of the death even when
      // there is no animator.
      if (auto* spider = EC->GetComponent<EnemySpiderThatLayEggsBossController>()) spider->IDie();
      break;
    case T::EnemyMiniWolfBoss: if (ac) ac->PlayEnemyMiniWolfBossDeath(); break;
    default: voice = kNone; break;  // the shield ogre keeps its last pose until it is removed
  }
  // Left until the end so that a scene without a sound manager still gets the pose and the
  // controller call.
  if (!sound) return;
  if (voice == kBoss) sound->PlayBossDieSound(EC->AS);
  if (voice == kBuffalo) sound->PlayBuffaloBossSounds(EC->AS);
}

// ---- hit helpers ----

void EnemyManager::ArrowAdjustmentWhenHitEnemySkin(ArrowInfo* AI, Transform* Parent, bool SetPosition) {
  if (!AI) return;
  // The body goes kinematic so that physics no longer moves it and the arrow can follow its new
  // parent. Each part of the arrow is tested on its own, so one that lacks a part still has the
  // rest of this done.
  if (Rigidbody* body = AI->rig) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::zero());
  }
  AI->Allow = false;
  AI->transform().SetParent(Parent, true);
  // Has to follow SetParent: local position is measured from the parent, so zero puts the arrow on
  // the new parent's pivot only once it is attached.
  if (SetPosition) AI->transform().SetLocalPosition(Vector3::zero());
  AI->gameObject().tag = "Un";
  AI->StopDisableMeCor();
  AI->StopTrailCor();
  // With the collider off, the stuck arrow takes no further part in collisions while it rides on
  // the enemy.
  if (Collider* col = AI->col) col->SetEnabled(false);
  if (TrailRenderer* trail = AI->Trail) trail->SetEnabled(false);
  // Holds any tween that targets the mesh's transform, so the visible arrow does not go on moving
  // against its stuck root.
  if (MeshRenderer* mesh = AI->mesh_) Tweens::Pause(&mesh->transform());
}

bool EnemyManager::TakeRagdollTurn() {
  int frame = Time::frameCount();
  // The first call in a new frame starts the count again. ragdollFrame_ begins at -1, which no
  // real frame number equals, so the very first call resets it too.
  if (frame != ragdollFrame_) {
    ragdollFrame_ = frame;
    ragdollTurns_ = 0;
  }
  // The count is compared before it goes up: calls 1 to 20 in a frame see 0 to 19 and get true,
  // and call 21 sees 20 and gets false. Asking spends a turn, so call this once per enemy and only
  // when it is ready to fall.
  return ragdollTurns_++ < kRagdollsPerFrame;
}

// Only the catapult has a hit sound here; for other kinds the call does nothing.
void EnemyManager::PlayEnemyHitSound(EnemyController* EC) {
  if (EC && EC->MyType.isEnemyCatapult() && SoundManager::instance) SoundManager::instance->PlayCatapultHitSound(EC->AS);
}

}  // namespace wb
