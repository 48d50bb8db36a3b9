// The store's values: whatever a damaged or hand-edited store holds under the game's keys, every
// getter must answer a value inside its key's range, and the migration must leave a store the
// game can play.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameKeys.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Storage.h"

namespace {

using wb::GameKeys;

// The keys a fuzz input may write. Indexed keys appear with sample indices that the getter checks
// also use, such as ArrowsUpgrade 3 and BowSkin 2; a new getter check needs its key here, or it
// will just see the default.
const std::vector<std::string>& Keys() {
  using K = wb::GameConstraints;
  static const std::vector<std::string> keys = {
      K::Coins, K::Gems, K::Keys, K::Level, K::LevelsIndex, K::LevelWin, K::LevelsRandomizationOrder, K::BonusLevel,
      K::BonusLevelsIndex, K::BonusLevelsRandomizationOrder, K::IsBonusLevel, K::BonusLevelRepeat,
      K::ArrowsUpgradeTutorial, K::Key(K::ArrowsUpgrade, 0), K::Key(K::ArrowsUpgrade, 3), K::ArrowSkin,
      K::CurrentArrowSkin, K::DemageUpgrade, K::ForceUpgrade, K::CoinUpgrade, K::GateHealth, K::BowShootSpeed,
      K::ChestUpgrade, K::ArrowsUpgradePrice, K::GateUpgradePrice, K::ArrowsUpgradeCount, K::GateUpgradeCount,
      K::Key(K::UpgradeLockButton, 2), K::GameOverConsecutiveCount, K::SoundAllow, K::HepticVibrationAllow,
      K::Key(K::BowSkin, 2), K::Key(K::BowSkinProgression, 2), K::CurrentBowSkinSelected, K::Key(K::GameVersion, 1),
      K::Key(K::GameVersion, 2), K::Key(K::GameVersion, 5)};
  return keys;
}

template <class T, class R>
void Within(T v, const R& r) {
  // Written as a negated "inside" test so that NaN traps too: both comparisons are false for NaN,
  // while a plain "below lo or above hi" test would let it pass.
  if (!(v >= r.lo && v <= r.hi)) __builtin_trap();
}

// Reads the getters against the ranges GameKeys declares for them. The last three calls, cast to
// void, have no range to compare and are there to show that they return without crashing.
void CheckEveryGetter(const GameKeys& k) {
  Within(k.GetCoins(), GameKeys::kCoins);
  Within(k.GetLevelNumber(), GameKeys::kLevel);
  Within(k.GetLevelNumberIndex(), GameKeys::kLevelsIndex);
  Within(k.GetLevelNumberWin(), GameKeys::kLevelWin);
  Within(k.GetBonusLevel(), GameKeys::kBonusLevel);
  Within(k.GetBonusLevelNumberIndex(), GameKeys::kBonusLevelsIndex);
  Within(k.GetArrowSkin(), GameKeys::kArrowSkin);
  // Uses the stored skin as the index, so a damaged skin number also reaches the key lookup; the
  // line above has already checked its range.
  Within(k.GetArrowsUpgrades(k.GetArrowSkin()), GameKeys::kArrowsUpgrade);
  Within(k.GetArrowsUpgrades(3), GameKeys::kArrowsUpgrade);
  Within(k.GetDemageUpgrades(), GameKeys::kDemageUpgrade);
  Within(k.GetForceUpgrades(), GameKeys::kForceUpgrade);
  Within(k.GetGateHealth(), GameKeys::kGateHealth);
  Within(k.GetBowShootSpeed(), GameKeys::kBowShootSpeed);
  Within(k.GetChestUpgrade(), GameKeys::kChestUpgrade);
  Within(k.GetArrowsUpgradesPrice(), GameKeys::kArrowsUpgradePrice);
  Within(k.GetGateUpgradesPrice(), GameKeys::kGateUpgradePrice);
  Within(k.GetArrowsUpgradesCount(), GameKeys::kArrowsUpgradeCount);
  Within(k.GetGateUpgradesCount(), GameKeys::kGateUpgradeCount);
  Within(k.GetUnlockUpgradeIndex(2), GameKeys::kUpgradeLockButton);
  Within(k.GetSoundAllow(), GameKeys::kSoundAllow);
  Within(k.GetUnlockBowSkin(2), GameKeys::kBowSkin);
  Within(k.GetBowProgression(2), GameKeys::kBowSkinProgression);
  Within(k.GetCurrentBowSkinSelected(), GameKeys::kCurrentBowSkinSelected);
  (void)k.IsBonusLevel();
  (void)k.GetLevelRandomizationOrder();
  (void)k.GetBonusLevelRandomizationOrder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the life of the process. The log is quieted first, so
  // that the runtime's own start is quiet as well.
  static wb::Runtime* runtime = [] {
    wb::Log::SetQuiet(true);
    return new wb::Runtime;
  }();
  (void)runtime;
  FuzzedDataProvider in(data, size);
  // A fresh store for each input, so a crash can be reproduced from that input alone.
  wb::PrefsStore store;  // memory only
  wb::PrefsStore::SetCurrent(&store);
  // Choosing a key uses up at least one byte, so the loop ends. One key may be written several
  // times.
  while (in.remaining_bytes() > 0) {
    const std::string& key = Keys()[in.ConsumeIntegralInRange<size_t>(0, Keys().size() - 1)];
    // The type is drawn independently of the key, so a key the game reads as an integer may hold a
    // float or a string of up to 64 characters.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
      case 0: store.SetInt(key, in.ConsumeIntegral<int>()); break;
      case 1: store.SetFloat(key, in.ConsumeFloatingPoint<float>()); break;
      default: store.SetString(key, in.ConsumeRandomLengthString(64)); break;
    }
  }
  // Created on the first input, after SetCurrent, so a store is in place when the component is
  // made. Later inputs reuse it with their own store.
  static GameKeys* keys = &wb::GameObject::Create("GameKeys")->AddComponent<GameKeys>();
  // Checked twice: first on the raw damaged values, then on what Initialization leaves behind.
  CheckEveryGetter(*keys);
  keys->Initialization();
  CheckEveryGetter(*keys);
  // The store is a local about to be destroyed, so the current pointer must be cleared before
  // returning.
  wb::PrefsStore::SetCurrent(nullptr);
  wb::Log::ClearRecent();
  return 0;
}
