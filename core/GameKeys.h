#pragma once
// GameKeys: the only door to the player's stored progress. Every getter reads the progress store
// and every setter writes it at once; nothing is cached here. Created with the gameplay scene,
// it publishes `instance` and runs the version migration (Initialization) in Awake, so it must
// wake before anything that reads progress at its own creation (the scene puts it first).

#include <string>

#include "core/GameConstraints.h"
#include "core/LevelRandomization.h"
#include "platform/Scene.h"

namespace wb {

class GameKeys : public Component {
  WB_COMPONENT(GameKeys)
 public:
  static inline Ref<GameKeys> instance;

  void Awake() override;
  // The migration steps, newest first; each runs once, marked by "GameVersion"n.
  void Initialization();

  // ---- balances ----
  int GetCoins() const { return I(GameConstraints::Coins, 0); }
  void SetCoins(int v) { SetI(GameConstraints::Coins, v); }
  int GetGems() const { return I(GameConstraints::Gems, 0); }
  void SetGems(int v) { SetI(GameConstraints::Gems, v); }
  int GetKeys() const { return I(GameConstraints::Keys, 0); }
  void SetKeys(int v) { SetI(GameConstraints::Keys, v); }

  // ---- level position ----
  int GetLevelNumber() const { return I(GameConstraints::Level, 1); }
  void SetLevelNumber(int v) { SetI(GameConstraints::Level, v); }
  int GetLevelNumberIndex() const { return I(GameConstraints::LevelsIndex, 1); }
  void SetLevelNumberIndex(int v) { SetI(GameConstraints::LevelsIndex, v); }
  int GetLevelNumberWin() const { return I(GameConstraints::LevelWin, 1); }
  void SetLevelNumberWin(int v) { SetI(GameConstraints::LevelWin, v); }
  bool LevelRandomizationOrderHasKey() const;
  LevelRandomization GetLevelRandomizationOrder() const;  // empty order when absent or unreadable
  void SetLevelRandomizationOrder(const LevelRandomization& record);

  // ---- bonus levels ----
  int GetBonusLevel() const { return I(GameConstraints::BonusLevel, 1); }
  void SetBonusLevel(int v) { SetI(GameConstraints::BonusLevel, v); }
  int GetBonusLevelNumberIndex() const { return I(GameConstraints::BonusLevelsIndex, 1); }
  void SetBonusLevelNumberIndex(int v) { SetI(GameConstraints::BonusLevelsIndex, v); }
  bool HasBonusBonusLevelRandomizationOrder() const;
  LevelRandomization GetBonusLevelRandomizationOrder() const;
  void SetBonusLevelRandomizationOrder(const LevelRandomization& record);
  bool IsBonusLevel() const { return I(GameConstraints::IsBonusLevel, 0) == 1; }  // exactly 1
  void SetIsBonusLevel(int v) { SetI(GameConstraints::IsBonusLevel, v); }
  int GetBonusLevelRepeat() const { return I(GameConstraints::BonusLevelRepeat, 0); }
  void SetBonusLevelRepeat(int v) { SetI(GameConstraints::BonusLevelRepeat, v); }

  // ---- arrows and upgrades ----
  int GetArrowUpgradeTutorial() const { return I(GameConstraints::ArrowsUpgradeTutorial, 0); }
  void SetArrowUpgradeTutorial(int v) { SetI(GameConstraints::ArrowsUpgradeTutorial, v); }
  int GetArrowsUpgrades(int kind) const { return I(GameConstraints::Key(GameConstraints::ArrowsUpgrade, kind), 1); }
  void SetArrowsUpgrades(int kind, int v) { SetI(GameConstraints::Key(GameConstraints::ArrowsUpgrade, kind), v); }
  int GetArrowSkin() const { return I(GameConstraints::ArrowSkin, 0); }
  void SetArrowSkin(int v) { SetI(GameConstraints::ArrowSkin, v); }
  int GetCurrentArrowSkin() const { return I(GameConstraints::CurrentArrowSkin, 0); }
  void SetCurrentArrowSkin(int v) { SetI(GameConstraints::CurrentArrowSkin, v); }
  int GetDemageUpgrades() const { return I(GameConstraints::DemageUpgrade, 0); }
  void SetDemageUpgrades(int v) { SetI(GameConstraints::DemageUpgrade, v); }
  int GetForceUpgrades() const { return I(GameConstraints::ForceUpgrade, 6); }
  void SetForceUpgrades(int v) { SetI(GameConstraints::ForceUpgrade, v); }
  int GetCoinsUpgrades() const { return I(GameConstraints::CoinUpgrade, 1); }
  void SetCoinsUpgrades(int v) { SetI(GameConstraints::CoinUpgrade, v); }
  float GetGateHealth() const { return F(GameConstraints::GateHealth, 15); }
  void SetGateHealth(float v) { SetF(GameConstraints::GateHealth, v); }
  float GetBowShootSpeed() const { return F(GameConstraints::BowShootSpeed, 1); }
  void SetBowShootSpeed(float v) { SetF(GameConstraints::BowShootSpeed, v); }
  float GetChestUpgrade() const { return F(GameConstraints::ChestUpgrade, 1); }
  void SetChestUpgrade(float v) { SetF(GameConstraints::ChestUpgrade, v); }

  // ---- upgrade prices ----
  int GetArrowsUpgradesPrice() const { return I(GameConstraints::ArrowsUpgradePrice, 1); }
  void SetArrowsUpgradesPrice(int v) { SetI(GameConstraints::ArrowsUpgradePrice, v); }
  int GetArrowDemageUpgradesPrice() const { return I(GameConstraints::DemageUpgradePrice, 4); }
  void SetArrowDemageUpgradesPrice(int v) { SetI(GameConstraints::DemageUpgradePrice, v); }
  int GetArrowForceUpgradesPrice() const { return I(GameConstraints::ForceUpgradePrice, 4); }
  void SetArrowForceUpgradesPrice(int v) { SetI(GameConstraints::ForceUpgradePrice, v); }
  int GetGateUpgradesPrice() const { return I(GameConstraints::GateUpgradePrice, 154); }
  void SetGateUpgradesPrice(int v) { SetI(GameConstraints::GateUpgradePrice, v); }
  int GetBowShootSpeedUpgradesPrice() const { return I(GameConstraints::BowReloadSpeedUpgradePrice, 154); }
  void SetBowShootSpeedUpgradesPrice(int v) { SetI(GameConstraints::BowReloadSpeedUpgradePrice, v); }
  int GetChestUpgradePrice() const { return I(GameConstraints::ChestUpgradePrice, 424); }
  void SetChestUpgradePrice(int v) { SetI(GameConstraints::ChestUpgradePrice, v); }

  // ---- upgrade counts ----
  int GetArrowsUpgradesCount() const { return I(GameConstraints::ArrowsUpgradeCount, -1); }  // -1 before the first
  void SetArrowsUpgradesCount(int v) { SetI(GameConstraints::ArrowsUpgradeCount, v); }
  int GetArrowsDemageUpgradesCount() const { return I(GameConstraints::DemageUpgradeCount, 0); }
  void SetArrowsDemageUpgradesCount(int v) { SetI(GameConstraints::DemageUpgradeCount, v); }
  int GetArrowsForceUpgradesCount() const { return I(GameConstraints::ForceUpgradeCount, 0); }
  void SetArrowsForceUpgradesCount(int v) { SetI(GameConstraints::ForceUpgradeCount, v); }
  int GetGateUpgradesCount() const { return I(GameConstraints::GateUpgradeCount, 0); }
  void SetGateUpgradesCount(int v) { SetI(GameConstraints::GateUpgradeCount, v); }
  int GetBowShootSpeedUpgradesCount() const { return I(GameConstraints::BowReloadSpeedUpgradeCount, 0); }
  void SetBowShootSpeedUpgradesCount(int v) { SetI(GameConstraints::BowReloadSpeedUpgradeCount, v); }
  int GetChestUpgradeCount() const { return I(GameConstraints::ChestUpgradeCount, 0); }
  void SetChestUpgradeCount(int v) { SetI(GameConstraints::ChestUpgradeCount, v); }

  // 0 locked; p > 0 unlocked in slot p of the upgrade bar; -p at its cap.
  int GetUnlockUpgradeIndex(int track) const { return I(GameConstraints::Key(GameConstraints::UpgradeLockButton, track), 0); }
  void SetUnlockUpgradeIndex(int track, int v) { SetI(GameConstraints::Key(GameConstraints::UpgradeLockButton, track), v); }

  // ---- counters and settings ----
  int GetGameOverConsecutiveCount() const { return I(GameConstraints::GameOverConsecutiveCount, 0); }
  void SetGameOverConsecutiveCount(int v) { SetI(GameConstraints::GameOverConsecutiveCount, v); }
  float GetEnemyWalkSpeed() const { return F(GameConstraints::EnemyWalkSpeed, 0.15f); }
  void SetEnemyWalkSpeed(float v) { SetF(GameConstraints::EnemyWalkSpeed, v); }
  float GetEnemyRunSpeed() const { return F(GameConstraints::EnemyRunSpeed, 0.5f); }
  void SetEnemyRunSpeed(float v) { SetF(GameConstraints::EnemyRunSpeed, v); }
  int GetSoundAllow() const { return I(GameConstraints::SoundAllow, 1); }
  void SetSoundAllow(int v) { SetI(GameConstraints::SoundAllow, v); }
  int GetHepticVibrationAllow() const { return I(GameConstraints::HepticVibrationAllow, 1); }
  void SetHepticVibrationAllow(int v) { SetI(GameConstraints::HepticVibrationAllow, v); }
  int GetRateUs() const { return I(GameConstraints::RateUs, 0); }
  void SetRateUs(int v) { SetI(GameConstraints::RateUs, v); }
  int GetRateUsRepeat() const { return I(GameConstraints::RateUsRepeat, 0); }
  void SetRateUsRepeat(int v) { SetI(GameConstraints::RateUsRepeat, v); }

  // ---- bows (1-based) ----
  // 0 locked, 1 unlocked and not yet taken, 2 owned.
  int GetUnlockBowSkin(int bow) const { return I(GameConstraints::Key(GameConstraints::BowSkin, bow), 0); }
  void SetUnlockBowSkin(int bow, int v) { SetI(GameConstraints::Key(GameConstraints::BowSkin, bow), v); }
  float GetBowProgression(int bow) const { return F(GameConstraints::Key(GameConstraints::BowSkinProgression, bow), 0); }
  void SetBowProgression(int bow, float v) { SetF(GameConstraints::Key(GameConstraints::BowSkinProgression, bow), v); }
  int GetCurrentBowSkinSelected() const { return I(GameConstraints::CurrentBowSkinSelected, 1); }
  void SetCurrentBowSkinSelected(int v) { SetI(GameConstraints::CurrentBowSkinSelected, v); }

  // ---- migration markers ----
  bool GameVersionHasKey(int n) const;
  int GetGameVersionKey(int n) const { return I(GameConstraints::Key(GameConstraints::GameVersion, n), 0); }
  void SetGameVerionKey(int n, int v) { SetI(GameConstraints::Key(GameConstraints::GameVersion, n), v); }

 private:
  static int I(const std::string& key, int def);
  static float F(const std::string& key, float def);
  static void SetI(const std::string& key, int v);
  static void SetF(const std::string& key, float v);
  static LevelRandomization ReadOrder(const std::string& key);
};

}  // namespace wb
