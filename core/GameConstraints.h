/*
 * Holds the texts under which progress is stored, and builds the numbered ones. GameKeys pairs
 * these names with a valid range and passes both to the progress store. The text itself is the
 * link to a player's saved data: after a change to one, the old value is no longer found and reads
 * fall back to the default. Fields may be renamed freely, their strings may not.
 */
#pragma once
// The stored keys of the player's progress, one read-only field per key, named like its key.
// Composite keys append the decimal text of one or two integers with no separator
// ("UpgradeLockButton" + 4 -> "UpgradeLockButton4"); GameKeys builds them with Key().

#include <string>

namespace wb {

class GameConstraints {
 public:
  // GameKeys tests whether the marker exists, not its value, so a new migration step needs a
  // number not used before.
  static inline const std::string GameVersion = "GameVersion";  // + n, migration markers 1..5
  static inline const std::string Coins = "Coins";
  static inline const std::string Gems = "Gems";
  static inline const std::string Keys = "Keys";
  static inline const std::string Level = "Level";
  // Kept apart from Level: both are set to the same number by the migrations, but each has its own
  // accessors and range.
  static inline const std::string LevelsIndex = "LevelsIndex";
  static inline const std::string LevelWin = "LevelWin";
  // Holds JSON text rather than a number, so it goes through GameKeys' order accessors and not
  // through the range checks.
  static inline const std::string LevelsRandomizationOrder = "LevelsRandomizationOrder";
  static inline const std::string BonusLevel = "BonusLevel";
  static inline const std::string BonusLevelsIndex = "BonusLevelsIndex";
  static inline const std::string BonusLevelsRandomizationOrder = "BonusLevelsRandomizationOrder";
  static inline const std::string IsBonusLevel = "IsBonusLevel";
  // Set to 1 when the bonus offer is declined; the offer is made only while it reads 0.
  static inline const std::string BonusLevelRepeat = "BonusLevelRepeat";
  static inline const std::string ArrowsUpgradeTutorial = "ArrowsUpgradeTutorial";
  static inline const std::string ArrowsUpgrade = "ArrowsUpgrade";  // + arrow kind
  static inline const std::string ArrowSkin = "ArrowSkin";
  static inline const std::string CurrentArrowSkin = "CurrentArrowSkin";
  // The spelling is part of the stored key, here and in the price and count keys below, so it must
  // stay as it is.
  static inline const std::string DemageUpgrade = "DemageUpgrade";
  static inline const std::string ForceUpgrade = "ForceUpgrade";
  static inline const std::string CoinUpgrade = "CoinUpgrade";
  static inline const std::string GateHealth = "GateHealth";
  static inline const std::string BowShootSpeed = "BowShootSpeed";
  static inline const std::string ChestUpgrade = "ChestUpgrade";
  static inline const std::string ArrowsUpgradePrice = "ArrowsUpgradePrice";
  static inline const std::string DemageUpgradePrice = "DemageUpgradePrice";
  static inline const std::string ForceUpgradePrice = "ForceUpgradePrice";
  static inline const std::string GateUpgradePrice = "GateUpgradePrice";
  static inline const std::string BowReloadSpeedUpgradePrice = "BowReloadSpeedUpgradePrice";
  static inline const std::string ChestUpgradePrice = "ChestUpgradePrice";
  // GameKeys has no named accessor for this key; ReadInt and WriteInt can reach it with a range
  // given by the caller.
  static inline const std::string CoinUpgradePrice = "CoinUpgradePrice";
  static inline const std::string ArrowsUpgradeCount = "ArrowsUpgradeCount";
  static inline const std::string DemageUpgradeCount = "DemageUpgradeCount";
  static inline const std::string ForceUpgradeCount = "ForceUpgradeCount";
  static inline const std::string GateUpgradeCount = "GateUpgradeCount";
  static inline const std::string BowReloadSpeedUpgradeCount = "BowReloadSpeedUpgradeCount";
  static inline const std::string ChestUpgradeCount = "ChestUpgradeCount";
  static inline const std::string CoinUpgradeCount = "CoinUpgradeCount";
  // The sign carries meaning: 0 is locked, 2 is unlocked in slot 2, and -2 is the same slot at its
  // cap.
  static inline const std::string UpgradeLockButton = "UpgradeLockButton";  // + track 1..
  static inline const std::string GameOverConsecutiveCount = "GameOverConsecutiveCount";
  static inline const std::string LevelRewardPaid = "LevelRewardPaid";  // the "Level" whose win was last paid
  static inline const std::string EnemyWalkSpeed = "EnemyWalkSpeed";
  static inline const std::string EnemyRunSpeed = "EnemyRunSpeed";
  static inline const std::string SoundAllow = "SoundAllow";
  static inline const std::string MusicAllow = "MusicAllow";
  static inline const std::string HepticVibrationAllow = "HepticVibrationAllow";
  static inline const std::string RateUs = "RateUs";
  static inline const std::string RateUsRepeat = "RateUsRepeat";
  static inline const std::string BowSkin = "BowSkin";                        // + bow 1..
  static inline const std::string BowSkinProgression = "BowSkinProgression";  // + bow 1..
  static inline const std::string CurrentBowSkinSelected = "CurrentBowSkinSelected";
  static inline const std::string Skin = "Skin";                                              // + type + number
  static inline const std::string RewardedVideoCountCharacter = "RewardedVideoCountCharacter";  // + type + number

  static std::string Key(const std::string& base, int n) { return base + std::to_string(n); }
  // The order of the numbers matters: "Skin" with 1 and 2 gives "Skin12", with 2 and 1 "Skin21".
  static std::string Key(const std::string& base, int a, int b) {
    return base + std::to_string(a) + std::to_string(b);
  }
};

}  // namespace wb
