/*
 * Reads and writes progress through range checks, and brings older stores up to date. Checked
 * repairs a bad value as it is read, Clamped limits a value before it is written, and the typed
 * accessors reach them through ReadInt, ReadFloat, WriteInt and WriteFloat. Awake runs the
 * migrations, which use those same accessors. The level orders are JSON text and take their own
 * path through ReadOrder.
 */
#include "core/GameKeys.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace wb {

using K = GameConstraints;

namespace {

// A stored text that is a whole number ("5", " 5 " is not) or a real; nullopt for anything else.
std::optional<double> NumberIn(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be consumed, so "5x" is refused, and from_chars does not skip leading
  // spaces.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

std::string Shown(const PrefsValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return Log::Number(*f);
  return "text \"" + Log::Excerpt(std::get<std::string>(v)) + "\"";
}

void Corrected(const std::string& key, const PrefsValue& stored, const std::string& now) {
  Log::Warning("progress: stored \"" + key + "\" = " + Shown(stored) + " is not a valid value; it is now " + now);
}

std::string Text(int v) { return std::to_string(v); }
std::string Text(float v) { return Log::Number(v); }

void Store(const std::string& key, int v) { PrefsStore::Current().SetInt(key, v); }
void Store(const std::string& key, float v) { PrefsStore::Current().SetFloat(key, v); }

// The stored value when it is of the key's kind and in its range; else the nearest valid
// number (a whole one for integer keys), or the default, written back with one logged line.
template <class T, class Range>
T Checked(const std::string& key, const Range& r) {
  const PrefsValue* stored = PrefsStore::Current().Find(key);
  // An absent key yields the default without a write or a log line, so HasKey still reports it as
  // absent.
  if (!stored) return r.def;
  if (const T* v = std::get_if<T>(stored); v && *v >= r.lo && *v <= r.hi) return *v;
  std::optional<double> number;
  if (const int* i = std::get_if<int>(stored)) number = *i;
  else if (const float* f = std::get_if<float>(stored)) number = *f;
  else number = NumberIn(std::get<std::string>(*stored));
  T fixed = r.def;
  // Text such as "inf" or "nan" parses as a number but has no usable nearest value, so the default
  // stays.
  if (number && std::isfinite(*number)) {
    // A real stored under an integer key is rounded: 2.6 coins become 3. Range is tested after
    // rounding and before the cast, so a huge number never reaches T.
    double n = std::is_integral_v<T> ? std::round(*number) : *number;
    if (n >= r.lo && n <= r.hi) fixed = T(n);
    else if (r.fix == KeyOutOfRange::Clamp) fixed = n < r.lo ? r.lo : r.hi;
  }
  // Copied before the write, because the pointer refers to the store's own value and the log line
  // needs the old one.
  const PrefsValue was = *stored;
  Store(key, fixed);
  Corrected(key, was, Text(fixed));
  return fixed;
}

// A value to be stored, clamped (or reset) into the key's range with one logged line.
template <class T, class Range>
void Clamped(const std::string& key, const Range& r, T v) {
  T fixed = v;
  // Written as a negated test so that NaN, which fails every comparison, is also caught.
  if (!(v >= r.lo && v <= r.hi)) {
    bool reset = r.fix == KeyOutOfRange::Reset;
    // Without this, NaN would fail the test against lo and be stored as the upper limit.
    if constexpr (std::is_floating_point_v<T>) reset = reset || std::isnan(v);  // NaN has no nearest value
    fixed = reset ? r.def : v < r.lo ? r.lo : r.hi;
    Log::Warning("progress: \"" + key + "\" = " + Text(v) + " is out of range [" + Text(r.lo) + ", " + Text(r.hi) +
                 "]; stored " + Text(fixed));
  }
  Store(key, fixed);
}

}  // namespace

int GameKeys::ReadInt(const std::string& key, const IntRange& r) { return Checked<int>(key, r); }
float GameKeys::ReadFloat(const std::string& key, const FloatRange& r) { return Checked<float>(key, r); }
void GameKeys::WriteInt(const std::string& key, const IntRange& r, int v) { Clamped(key, r, v); }
void GameKeys::WriteFloat(const std::string& key, const FloatRange& r, float v) { Clamped(key, r, v); }

void GameKeys::Awake() {
  // Published before the migrations run, so instance is already set while they work.
  instance = this;
  Initialization();
}

void GameKeys::Initialization() {
  PrefsStore& store = PrefsStore::Current();
  // The steps run from 5 down to 1, so on a new store step 1 comes last and its starting values
  // win. A store at level 90 lacking markers 5 and 2 goes to 78 here, then to 65 in step 2. Each
  // marker is written before its step's work, so a step is not repeated.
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
    // Tracks at their cap are negative and stay untouched; a locked 0 passes the test and becomes
    // unlocked in its slot.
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
    // Gate health, bow speed and the prices are not written here; while absent they read as their
    // range defaults, such as 15 for the gate.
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
    // A failed parse may have filled part of the list, and callers take an empty order to mean
    // none.
    record.order.clear();
  }
  return record;
}

// Tells only that the key exists; its text may still be unreadable, in which case the getter
// returns an empty order.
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
