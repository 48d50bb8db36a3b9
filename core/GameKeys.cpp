#include "core/GameKeys.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace wb {

using K = GameConstraints;

int GameKeys::I(const std::string& key, int def) { return PrefsStore::Current().GetInt(key, def); }
float GameKeys::F(const std::string& key, float def) { return PrefsStore::Current().GetFloat(key, def); }
void GameKeys::SetI(const std::string& key, int v) { PrefsStore::Current().SetInt(key, v); }
void GameKeys::SetF(const std::string& key, float v) { PrefsStore::Current().SetFloat(key, v); }

void GameKeys::Awake() {
  instance = this;
  Initialization();
}

void GameKeys::Initialization() {
  PrefsStore& store = PrefsStore::Current();
  if (!GameVersionHasKey(5)) {
    SetGameVerionKey(5, 1);
    if (GetLevelNumber() > 78) {
      store.DeleteKey(K::LevelsRandomizationOrder);
      SetLevelNumber(78);
      SetLevelNumberIndex(78);
    }
  }
  if (!GameVersionHasKey(4)) {
    SetGameVerionKey(4, 1);
    SetCurrentArrowSkin(GetArrowSkin());
  }
  if (!GameVersionHasKey(3)) {
    SetGameVerionKey(3, 1);
    if (GetUnlockUpgradeIndex(2) >= 0) SetUnlockUpgradeIndex(2, 2);
    if (GetUnlockUpgradeIndex(3) >= 0) SetUnlockUpgradeIndex(3, 3);
  }
  if (!GameVersionHasKey(2)) {
    SetGameVerionKey(2, 1);
    if (GetLevelNumber() > 65) {
      store.DeleteKey(K::LevelsRandomizationOrder);
      SetLevelNumber(65);
      SetLevelNumberIndex(65);
    }
    store.DeleteKey(K::BonusLevelsRandomizationOrder);
    SetBonusLevel(1);
    SetBonusLevelNumberIndex(1);
  }
  if (!GameVersionHasKey(1)) {
    SetGameVerionKey(1, 1);
    SetCoins(0);
    SetGems(0);
    SetKeys(3);
    SetLevelNumber(1);
    SetLevelNumberIndex(1);
    SetLevelNumberWin(1);
    SetArrowsUpgrades(0, 1);
    SetDemageUpgrades(0);
    SetForceUpgrades(6);
    SetCoinsUpgrades(1);
    SetArrowUpgradeTutorial(0);
    SetEnemyWalkSpeed(0.15f);
    SetEnemyRunSpeed(0.5f);
    SetArrowSkin(0);
    SetUnlockUpgradeIndex(1, 1);
    SetUnlockUpgradeIndex(2, 2);
    SetUnlockUpgradeIndex(3, 3);
    SetUnlockBowSkin(1, 2);
  }
}

bool GameKeys::GameVersionHasKey(int n) const { return PrefsStore::Current().HasKey(K::Key(K::GameVersion, n)); }

LevelRandomization GameKeys::ReadOrder(const std::string& key) {
  LevelRandomization record;
  const std::string text = PrefsStore::Current().GetString(key);
  if (text.empty()) return record;
  std::string reason;
  if (!JsonUtility::FromJson(text, record, &reason)) {
    // The level catalogue replaces an order it cannot use; say why this one was dropped.
    Log::Warning("stored \"" + key + "\" is unreadable (" + reason + "); a new order will be made");
    record.order.clear();
  }
  return record;
}

bool GameKeys::LevelRandomizationOrderHasKey() const { return PrefsStore::Current().HasKey(K::LevelsRandomizationOrder); }
LevelRandomization GameKeys::GetLevelRandomizationOrder() const { return ReadOrder(K::LevelsRandomizationOrder); }
void GameKeys::SetLevelRandomizationOrder(const LevelRandomization& record) {
  PrefsStore::Current().SetString(K::LevelsRandomizationOrder, JsonUtility::ToJson(record));
}

bool GameKeys::HasBonusBonusLevelRandomizationOrder() const {
  return PrefsStore::Current().HasKey(K::BonusLevelsRandomizationOrder);
}
LevelRandomization GameKeys::GetBonusLevelRandomizationOrder() const { return ReadOrder(K::BonusLevelsRandomizationOrder); }
void GameKeys::SetBonusLevelRandomizationOrder(const LevelRandomization& record) {
  PrefsStore::Current().SetString(K::BonusLevelsRandomizationOrder, JsonUtility::ToJson(record));
}

}  // namespace wb
