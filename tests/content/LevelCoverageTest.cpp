/*
 * Loads the shipped catalogue and counts how many levels use each enemy kind and each listed
 * mechanic, failing for those below their minimum. Ordinary, bonus and reserve levels are gathered
 * into one list and weigh the same. Enemy kinds are looked up with HasKind, mechanics with the
 * predicates in the Mechanics() table, many of which call HasKind or AnyEnemy in turn. A level
 * adds at most one to a count, however often the thing occurs in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LevelCatalogue.h"
#include "enemies/EnemyType.h"

namespace wb {
namespace {

// A kind or mechanic is introduced in a level built around it and then comes back mixed with
// others: each must be in at least this many shipped levels (the tutorial is played once).
constexpr int kSeveral = 2;

// Searches the waves and stops at the first match. The pre-placed enemy in EC is not looked at, so
// a caller that cares about it must check it separately, as HasKind does. A level without waves
// gives false.
bool AnyEnemy(const LevelData& d, const std::function<bool(const LevelEnemy&)>& pred) {
  for (const LevelWave& w : d.EnemiesInformation)
    for (const LevelEnemy& e : w.Enemies)
      if (pred(e)) return true;
  return false;
}

// True when at least one of the kinds is present, not all of them. EC counts only if it names a
// point, so the enemyType held by an unused EC is not taken for an enemy in the level.
bool HasKind(const LevelData& d, std::initializer_list<int> kinds) {
  for (int k : kinds) {
    if (!d.EC.point.empty() && d.EC.enemyType == k) return true;
    if (AnyEnemy(d, [k](const LevelEnemy& e) { return e.enemyType == k; })) return true;
  }
  return false;
}

// The minimum comes last and has a default, so a table entry gives it only when it differs, as
// "tutorial" does with 1.
struct Mechanic {
  const char* name;
  std::function<bool(const LevelData&)> used;
  int least = kSeveral;
};

const std::vector<Mechanic>& Mechanics() {
  using T = EnemyType;
  // Built on the first call and kept, so the returned reference stays valid for the whole run.
  static const std::vector<Mechanic> all = {
      {"tutorial", [](const LevelData& d) { return d.Tutorial && !d.EC.point.empty(); }, 1},
      {"runners", [](const LevelData& d) { return AnyEnemy(d, [](const LevelEnemy& e) { return e.Run; }); }},
      {"several waves", [](const LevelData& d) { return d.EnemiesInformation.size() > 1; }},
      {"shields", [](const LevelData& d) {
         // The group counts as one mechanic: one level with a Roman shield and another with a
         // Saxon shield are enough. The loop over kinds in the test holds each kind to the minimum
         // by itself.
         return HasKind(d, {T::NormalEnemyWithWeaponShield, T::VickingEnemyWithWeaponShield, T::RomanEnemyWithWeaponShield,
                            T::SaxonEnemyWithWeaponShield, T::BossEnemyWithWeaponShield,
                            T::RomanEnemyThatHoldWeaponShieldOnTheirHead, T::SpartanWithShieldThatDeflectsArrows});
       }},
      {"ranged enemies", [](const LevelData& d) {
         return HasKind(d, {T::MercenaryArcherWithOnlyBow, T::EnemySpearThrower, T::SpiderBossThatShoot,
                            T::BuffaloBossTheDestoryerThatShootBallista, T::EnemyBuffaloTheDestoryerThatShootBallista});
       }},
      {"catapults", [](const LevelData& d) { return HasKind(d, {T::EnemyCatapult}); }},
      {"spiders and brood", [](const LevelData& d) { return HasKind(d, {T::EnemySpiderThatLayEggsBoss, T::EnemySpiderChild}); }},
      {"the dragon", [](const LevelData& d) { return HasKind(d, {T::EnemyTheDragonBoss}); }},
      {"thieves", [](const LevelData& d) { return HasKind(d, {T::EnemyThiefThatPlaceBomb}); }},
      {"wolves", [](const LevelData& d) { return HasKind(d, {T::EnemyWolfBoss, T::EnemyMiniWolfBoss}); }},
      {"spartan shields that take several arrows", [](const LevelData& d) {
         // Both halves are needed: the setting has no visible effect in a level that sends no such
         // soldier.
         return d.SpartanShieldCanTakeDemage > 1 && HasKind(d, {T::SpartanWithShieldThatDeflectsArrows});
       }},
      {"timed level", [](const LevelData& d) { return d.ShowTimer && !d.BossLevel && !d.BonusLevel; }},
      {"boss level", [](const LevelData& d) { return d.BossLevel; }},
      {"princess tower", [](const LevelData& d) { return d.PrincessLevel; }},
      {"log traps", [](const LevelData& d) {
         for (const LevelTrap& t : d.traps) if (t.kind == "logs") return true;
         return false;
       }},
      {"rock traps", [](const LevelData& d) {
         for (const LevelTrap& t : d.traps) if (t.kind == "rocks") return true;
         return false;
       }},
      {"water", [](const LevelData& d) { return !d.water.empty(); }},
      {"direction points", [](const LevelData& d) { return !d.directionPoints.empty(); }},
      {"direction points that let throwers pass", [](const LevelData& d) {
         // A point that leaves the flag off counts for "direction points" alone, so a level has to
         // switch the flag on to count here.
         for (const LevelDirectionPoint& p : d.directionPoints) if (p.ignoreArcher) return true;
         return false;
       }},
      {"direction points that redirect every entry", [](const LevelData& d) {
         for (const LevelDirectionPoint& p : d.directionPoints) if (p.DoNotRestrictCollision) return true;
         return false;
       }},
      {"counting volumes", [](const LevelData& d) { return !d.countingVolumes.empty(); }},
      {"death zones", [](const LevelData& d) { return !d.deathZones.empty(); }},
      {"companions", [](const LevelData& d) { return !d.companions.empty(); }},
      {"chests", [](const LevelData& d) { return !d.chests.empty(); }},
      {"coin targets", [](const LevelData& d) { return !d.coinTargets.empty(); }},
      {"roads", [](const LevelData& d) { return !d.paths.empty(); }},
      {"props", [](const LevelData& d) { return !d.props.empty(); }},
      {"fog turned off", [](const LevelData& d) { return !d.FogEnable; }},
  };
  return all;
}

}  // namespace

TEST(LevelCoverageTest, TheShippedLevelsShowEveryEnemyKindAndEveryMechanicSeveralTimes) {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  // A bad file is reported without ending the test, so the counts below are still made and printed
  // in the same run.
  for (const LevelProblem& p : cat.problems) ADD_FAILURE() << p.text();
  std::vector<const LevelData*> shipped;
  // These are pointers into cat, so cat must outlive the list and its vectors must not grow after
  // this.
  for (const LevelData& d : cat.Levels) shipped.push_back(&d);
  for (const LevelData& d : cat.BonusLevel) shipped.push_back(&d);
  shipped.push_back(&cat.ReserveLevel);

  for (int kind = 0; kind < EnemyType::kKinds; ++kind) {
    int levels = 0;
    // The bool adds 0 or 1. Raising kKinds makes the test demand the new kind in two levels at
    // once.
    for (const LevelData* d : shipped) levels += HasKind(*d, {kind});
    EXPECT_GE(levels, kSeveral) << "enemy kind " << kind << " is sent in " << levels << " shipped levels";
  }
  for (const Mechanic& m : Mechanics()) {
    int levels = 0;
    for (const LevelData* d : shipped) levels += m.used(*d);
    EXPECT_GE(levels, m.least) << m.name << " is used in " << levels << " shipped levels";
  }
}

}  // namespace wb
