#pragma once
// GameKeys: the only door to the player's stored progress. Every getter reads the progress store
// and every setter writes it at once; nothing is cached here. Every key has a valid range (the
// k... constants below): a stored value outside it, or of the wrong kind (text, a real where an
// integer belongs), is put right on read with one logged line and written back, and a setter
// clamps the same way, so the store never holds a value the game cannot play. Created with the gameplay scene,
// it publishes `instance` and runs the version migration (Initialization) in Awake, so it must
// wake before anything that reads progress at its own creation (the scene puts it first).

#include <string>

#include "core/GameConstraints.h"
#include "core/LevelRandomization.h"
#include "platform/Scene.h"

namespace wb {

// A value outside its key's range is clamped into it (Clamp) or, for flags and states whose
// in-between values mean nothing, replaced by the default (Reset).
enum class KeyOutOfRange { Clamp, Reset };
struct IntKeyRange {
  int def, lo, hi;
  KeyOutOfRange fix = KeyOutOfRange::Clamp;
};
struct FloatKeyRange {
  float def, lo, hi;
  KeyOutOfRange fix = KeyOutOfRange::Clamp;
};

class GameKeys : public Component {
  WB_COMPONENT(GameKeys)
 public:
  static inline Ref<GameKeys> instance;

  void Awake() override;
  // The migration steps, newest first; each runs once, marked by "GameVersion"n.
  void Initialization();

  // ---- balances ----
  int GetCoins() const { return I(GameConstraints::Coins, kCoins); }
  void SetCoins(int v) { SetI(GameConstraints::Coins, kCoins, v); }
  int GetGems() const { return I(GameConstraints::Gems, kGems); }
  void SetGems(int v) { SetI(GameConstraints::Gems, kGems, v); }
  int GetKeys() const { return I(GameConstraints::Keys, kKeys); }
  void SetKeys(int v) { SetI(GameConstraints::Keys, kKeys, v); }

  // ---- level position ----
  int GetLevelNumber() const { return I(GameConstraints::Level, kLevel); }
  void SetLevelNumber(int v) { SetI(GameConstraints::Level, kLevel, v); }
  int GetLevelNumberIndex() const { return I(GameConstraints::LevelsIndex, kLevelsIndex); }
  void SetLevelNumberIndex(int v) { SetI(GameConstraints::LevelsIndex, kLevelsIndex, v); }
  int GetLevelNumberWin() const { return I(GameConstraints::LevelWin, kLevelWin); }
  void SetLevelNumberWin(int v) { SetI(GameConstraints::LevelWin, kLevelWin, v); }
  bool LevelRandomizationOrderHasKey() const;
  LevelRandomization GetLevelRandomizationOrder() const;  // empty order when absent or unreadable
  void SetLevelRandomizationOrder(const LevelRandomization& record);

  // ---- bonus levels ----
  int GetBonusLevel() const { return I(GameConstraints::BonusLevel, kBonusLevel); }
  void SetBonusLevel(int v) { SetI(GameConstraints::BonusLevel, kBonusLevel, v); }
  int GetBonusLevelNumberIndex() const { return I(GameConstraints::BonusLevelsIndex, kBonusLevelsIndex); }
  void SetBonusLevelNumberIndex(int v) { SetI(GameConstraints::BonusLevelsIndex, kBonusLevelsIndex, v); }
  bool HasBonusBonusLevelRandomizationOrder() const;
  LevelRandomization GetBonusLevelRandomizationOrder() const;
  void SetBonusLevelRandomizationOrder(const LevelRandomization& record);
  bool IsBonusLevel() const { return I(GameConstraints::IsBonusLevel, kIsBonusLevel) == 1; }  // exactly 1
  void SetIsBonusLevel(int v) { SetI(GameConstraints::IsBonusLevel, kIsBonusLevel, v); }
  int GetBonusLevelRepeat() const { return I(GameConstraints::BonusLevelRepeat, kBonusLevelRepeat); }
  void SetBonusLevelRepeat(int v) { SetI(GameConstraints::BonusLevelRepeat, kBonusLevelRepeat, v); }

  // ---- arrows and upgrades ----
  int GetArrowUpgradeTutorial() const { return I(GameConstraints::ArrowsUpgradeTutorial, kArrowsUpgradeTutorial); }
  void SetArrowUpgradeTutorial(int v) { SetI(GameConstraints::ArrowsUpgradeTutorial, kArrowsUpgradeTutorial, v); }
  int GetArrowsUpgrades(int kind) const { return I(GameConstraints::Key(GameConstraints::ArrowsUpgrade, kind), kArrowsUpgrade); }
  void SetArrowsUpgrades(int kind, int v) { SetI(GameConstraints::Key(GameConstraints::ArrowsUpgrade, kind), kArrowsUpgrade, v); }
  int GetArrowSkin() const { return I(GameConstraints::ArrowSkin, kArrowSkin); }
  void SetArrowSkin(int v) { SetI(GameConstraints::ArrowSkin, kArrowSkin, v); }
  int GetCurrentArrowSkin() const { return I(GameConstraints::CurrentArrowSkin, kCurrentArrowSkin); }
  void SetCurrentArrowSkin(int v) { SetI(GameConstraints::CurrentArrowSkin, kCurrentArrowSkin, v); }
  int GetDemageUpgrades() const { return I(GameConstraints::DemageUpgrade, kDemageUpgrade); }
  void SetDemageUpgrades(int v) { SetI(GameConstraints::DemageUpgrade, kDemageUpgrade, v); }
  int GetForceUpgrades() const { return I(GameConstraints::ForceUpgrade, kForceUpgrade); }
  void SetForceUpgrades(int v) { SetI(GameConstraints::ForceUpgrade, kForceUpgrade, v); }
  int GetCoinsUpgrades() const { return I(GameConstraints::CoinUpgrade, kCoinUpgrade); }
  void SetCoinsUpgrades(int v) { SetI(GameConstraints::CoinUpgrade, kCoinUpgrade, v); }
  float GetGateHealth() const { return F(GameConstraints::GateHealth, kGateHealth); }
  void SetGateHealth(float v) { SetF(GameConstraints::GateHealth, kGateHealth, v); }
  float GetBowShootSpeed() const { return F(GameConstraints::BowShootSpeed, kBowShootSpeed); }
  void SetBowShootSpeed(float v) { SetF(GameConstraints::BowShootSpeed, kBowShootSpeed, v); }
  float GetChestUpgrade() const { return F(GameConstraints::ChestUpgrade, kChestUpgrade); }
  void SetChestUpgrade(float v) { SetF(GameConstraints::ChestUpgrade, kChestUpgrade, v); }

  // ---- upgrade prices ----
  int GetArrowsUpgradesPrice() const { return I(GameConstraints::ArrowsUpgradePrice, kArrowsUpgradePrice); }
  void SetArrowsUpgradesPrice(int v) { SetI(GameConstraints::ArrowsUpgradePrice, kArrowsUpgradePrice, v); }
  int GetArrowDemageUpgradesPrice() const { return I(GameConstraints::DemageUpgradePrice, kDemageUpgradePrice); }
  void SetArrowDemageUpgradesPrice(int v) { SetI(GameConstraints::DemageUpgradePrice, kDemageUpgradePrice, v); }
  int GetArrowForceUpgradesPrice() const { return I(GameConstraints::ForceUpgradePrice, kForceUpgradePrice); }
  void SetArrowForceUpgradesPrice(int v) { SetI(GameConstraints::ForceUpgradePrice, kForceUpgradePrice, v); }
  int GetGateUpgradesPrice() const { return I(GameConstraints::GateUpgradePrice, kGateUpgradePrice); }
  void SetGateUpgradesPrice(int v) { SetI(GameConstraints::GateUpgradePrice, kGateUpgradePrice, v); }
  int GetBowShootSpeedUpgradesPrice() const { return I(GameConstraints::BowReloadSpeedUpgradePrice, kBowReloadSpeedUpgradePrice); }
  void SetBowShootSpeedUpgradesPrice(int v) { SetI(GameConstraints::BowReloadSpeedUpgradePrice, kBowReloadSpeedUpgradePrice, v); }
  int GetChestUpgradePrice() const { return I(GameConstraints::ChestUpgradePrice, kChestUpgradePrice); }
  void SetChestUpgradePrice(int v) { SetI(GameConstraints::ChestUpgradePrice, kChestUpgradePrice, v); }

  // ---- upgrade counts ----
  int GetArrowsUpgradesCount() const { return I(GameConstraints::ArrowsUpgradeCount, kArrowsUpgradeCount); }  // -1 before the first
  void SetArrowsUpgradesCount(int v) { SetI(GameConstraints::ArrowsUpgradeCount, kArrowsUpgradeCount, v); }
  int GetArrowsDemageUpgradesCount() const { return I(GameConstraints::DemageUpgradeCount, kDemageUpgradeCount); }
  void SetArrowsDemageUpgradesCount(int v) { SetI(GameConstraints::DemageUpgradeCount, kDemageUpgradeCount, v); }
  int GetArrowsForceUpgradesCount() const { return I(GameConstraints::ForceUpgradeCount, kForceUpgradeCount); }
  void SetArrowsForceUpgradesCount(int v) { SetI(GameConstraints::ForceUpgradeCount, kForceUpgradeCount, v); }
  int GetGateUpgradesCount() const { return I(GameConstraints::GateUpgradeCount, kGateUpgradeCount); }
  void SetGateUpgradesCount(int v) { SetI(GameConstraints::GateUpgradeCount, kGateUpgradeCount, v); }
  int GetBowShootSpeedUpgradesCount() const { return I(GameConstraints::BowReloadSpeedUpgradeCount, kBowReloadSpeedUpgradeCount); }
  void SetBowShootSpeedUpgradesCount(int v) { SetI(GameConstraints::BowReloadSpeedUpgradeCount, kBowReloadSpeedUpgradeCount, v); }
  int GetChestUpgradeCount() const { return I(GameConstraints::ChestUpgradeCount, kChestUpgradeCount); }
  void SetChestUpgradeCount(int v) { SetI(GameConstraints::ChestUpgradeCount, kChestUpgradeCount, v); }

  // 0 locked; p > 0 unlocked in slot p of the upgrade bar; -p at its cap.
  int GetUnlockUpgradeIndex(int track) const { return I(GameConstraints::Key(GameConstraints::UpgradeLockButton, track), kUpgradeLockButton); }
  void SetUnlockUpgradeIndex(int track, int v) { SetI(GameConstraints::Key(GameConstraints::UpgradeLockButton, track), kUpgradeLockButton, v); }

  // ---- the win's reward ----
  // Stored in the same frame as the win's coins, so the two land together: a level left on the
  // score screen (without Next) and won again does not pay its reward twice.
  int GetLevelRewardPaid() const { return I(GameConstraints::LevelRewardPaid, kLevelRewardPaid); }
  void SetLevelRewardPaid(int v) { SetI(GameConstraints::LevelRewardPaid, kLevelRewardPaid, v); }

  // ---- counters and settings ----
  int GetGameOverConsecutiveCount() const { return I(GameConstraints::GameOverConsecutiveCount, kGameOverConsecutiveCount); }
  void SetGameOverConsecutiveCount(int v) { SetI(GameConstraints::GameOverConsecutiveCount, kGameOverConsecutiveCount, v); }
  float GetEnemyWalkSpeed() const { return F(GameConstraints::EnemyWalkSpeed, kEnemyWalkSpeed); }
  void SetEnemyWalkSpeed(float v) { SetF(GameConstraints::EnemyWalkSpeed, kEnemyWalkSpeed, v); }
  float GetEnemyRunSpeed() const { return F(GameConstraints::EnemyRunSpeed, kEnemyRunSpeed); }
  void SetEnemyRunSpeed(float v) { SetF(GameConstraints::EnemyRunSpeed, kEnemyRunSpeed, v); }
  int GetSoundAllow() const { return I(GameConstraints::SoundAllow, kSoundAllow); }
  void SetSoundAllow(int v) { SetI(GameConstraints::SoundAllow, kSoundAllow, v); }
  int GetHepticVibrationAllow() const { return I(GameConstraints::HepticVibrationAllow, kHepticVibrationAllow); }
  void SetHepticVibrationAllow(int v) { SetI(GameConstraints::HepticVibrationAllow, kHepticVibrationAllow, v); }
  int GetRateUs() const { return I(GameConstraints::RateUs, kRateUs); }
  void SetRateUs(int v) { SetI(GameConstraints::RateUs, kRateUs, v); }
  int GetRateUsRepeat() const { return I(GameConstraints::RateUsRepeat, kRateUsRepeat); }
  void SetRateUsRepeat(int v) { SetI(GameConstraints::RateUsRepeat, kRateUsRepeat, v); }

  // ---- bows (1-based) ----
  // 0 locked, 1 unlocked and not yet taken, 2 owned.
  int GetUnlockBowSkin(int bow) const { return I(GameConstraints::Key(GameConstraints::BowSkin, bow), kBowSkin); }
  void SetUnlockBowSkin(int bow, int v) { SetI(GameConstraints::Key(GameConstraints::BowSkin, bow), kBowSkin, v); }
  float GetBowProgression(int bow) const { return F(GameConstraints::Key(GameConstraints::BowSkinProgression, bow), kBowSkinProgression); }
  void SetBowProgression(int bow, float v) { SetF(GameConstraints::Key(GameConstraints::BowSkinProgression, bow), kBowSkinProgression, v); }
  int GetCurrentBowSkinSelected() const { return I(GameConstraints::CurrentBowSkinSelected, kCurrentBowSkinSelected); }
  void SetCurrentBowSkinSelected(int v) { SetI(GameConstraints::CurrentBowSkinSelected, kCurrentBowSkinSelected, v); }

  // ---- migration markers ----
  bool GameVersionHasKey(int n) const;
  int GetGameVersionKey(int n) const { return I(GameConstraints::Key(GameConstraints::GameVersion, n), kGameVersion); }
  void SetGameVerionKey(int n, int v) { SetI(GameConstraints::Key(GameConstraints::GameVersion, n), kGameVersion, v); }

  // ---- valid ranges ----
  using OutOfRange = KeyOutOfRange;
  using IntRange = IntKeyRange;
  using FloatRange = FloatKeyRange;
  // Reads and writes any key through a range, for keys without a named accessor here.
  static int ReadInt(const std::string& key, const IntRange& range);
  static float ReadFloat(const std::string& key, const FloatRange& range);
  static void WriteInt(const std::string& key, const IntRange& range, int v);
  static void WriteFloat(const std::string& key, const FloatRange& range, float v);

  static constexpr int kArrowKinds = 7;         // arrow kinds 0..6; ArrowTemplates checks it agrees
  static constexpr int kMaxBalance = 1000000000;  // coins and prices; far past any real game, far from overflow
  static constexpr int kMaxLevel = 1000000;       // level numbers, positions and counters
  static constexpr int kMaxTracks = 16;           // upgrade-bar slots and tracks
  static constexpr int kMaxBows = 64;

  static constexpr IntRange kGameVersion{0, 0, 1000};
  static constexpr IntRange kCoins{0, 0, kMaxBalance};
  static constexpr IntRange kGems{0, 0, kMaxBalance};
  static constexpr IntRange kKeys{0, 0, kMaxBalance};
  static constexpr IntRange kLevel{1, 1, kMaxLevel};
  static constexpr IntRange kLevelsIndex{1, 1, kMaxLevel};
  static constexpr IntRange kLevelWin{1, 1, kMaxLevel};
  static constexpr IntRange kBonusLevel{1, 1, kMaxLevel};
  static constexpr IntRange kBonusLevelsIndex{1, 1, kMaxLevel};
  // Only exactly 1 means a bonus level; any other stored number reads as false, like 0.
  static constexpr IntRange kIsBonusLevel{0, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kBonusLevelRepeat{0, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kArrowsUpgradeTutorial{0, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kArrowsUpgrade{1, 1, 100};  // arrows per volley; the table tops out at 60
  static constexpr IntRange kArrowSkin{0, 0, kArrowKinds - 1};
  static constexpr IntRange kCurrentArrowSkin{0, 0, kArrowKinds - 1};
  static constexpr IntRange kDemageUpgrade{0, 0, 100};
  static constexpr IntRange kForceUpgrade{6, 1, 100};
  static constexpr IntRange kCoinUpgrade{1, 0, kMaxLevel};
  static constexpr FloatRange kGateHealth{15, 1, 10000};
  static constexpr FloatRange kBowShootSpeed{1, 0.05f, 10};
  static constexpr FloatRange kChestUpgrade{1, 0, 1000};
  static constexpr IntRange kArrowsUpgradePrice{1, 0, kMaxBalance};
  static constexpr IntRange kDemageUpgradePrice{4, 0, kMaxBalance};
  static constexpr IntRange kForceUpgradePrice{4, 0, kMaxBalance};
  static constexpr IntRange kGateUpgradePrice{154, 0, kMaxBalance};
  static constexpr IntRange kBowReloadSpeedUpgradePrice{154, 0, kMaxBalance};
  static constexpr IntRange kChestUpgradePrice{424, 0, kMaxBalance};
  static constexpr IntRange kArrowsUpgradeCount{-1, -1, 10000};
  static constexpr IntRange kDemageUpgradeCount{0, 0, 10000};
  static constexpr IntRange kForceUpgradeCount{0, 0, 10000};
  static constexpr IntRange kGateUpgradeCount{0, 0, 10000};
  static constexpr IntRange kBowReloadSpeedUpgradeCount{0, 0, 10000};
  static constexpr IntRange kChestUpgradeCount{0, 0, 10000};
  static constexpr IntRange kUpgradeLockButton{0, -kMaxTracks, kMaxTracks};
  static constexpr IntRange kGameOverConsecutiveCount{0, 0, kMaxLevel};
  static constexpr IntRange kLevelRewardPaid{0, 0, kMaxLevel};  // 0: none yet
  static constexpr FloatRange kEnemyWalkSpeed{0.15f, 0, 100};
  static constexpr FloatRange kEnemyRunSpeed{0.5f, 0, 100};
  static constexpr IntRange kSoundAllow{1, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kHepticVibrationAllow{1, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kRateUs{0, -2147483647 - 1, 2147483647};  // any number: non-zero means "never ask"
  static constexpr IntRange kRateUsRepeat{0, 0, 1, OutOfRange::Reset};
  static constexpr IntRange kBowSkin{0, 0, 2, OutOfRange::Reset};
  static constexpr FloatRange kBowSkinProgression{0, 0, 1000};  // percent; a reward may push it past 100
  static constexpr IntRange kCurrentBowSkinSelected{1, 1, kMaxBows};

 private:
  static int I(const std::string& key, const IntRange& range) { return ReadInt(key, range); }
  static float F(const std::string& key, const FloatRange& range) { return ReadFloat(key, range); }
  static void SetI(const std::string& key, const IntRange& range, int v) { WriteInt(key, range, v); }
  static void SetF(const std::string& key, const FloatRange& range, float v) { WriteFloat(key, range, v); }
  static LevelRandomization ReadOrder(const std::string& key);
};

}  // namespace wb
