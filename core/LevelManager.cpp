/*
 * Chooses the level for this load of the scene, places it and sets up the interface to match.
 * Start reads the bonus flag and takes either the bonus or the normal path. On both, the stored
 * order is applied to the catalogue first, and only then does the stored level index pick a
 * position in it. Each template's name carries its catalogue index, written when an order is
 * applied and read back when the list is reshuffled and stored again.
 */
#include "core/LevelManager.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/BonusLevelManager.h"
#include "core/GameKeys.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyController.h"
#include "interface/UIManager.h"
#include "platform/Animation.h"
#include "platform/Ui.h"
#include "player/PlayerManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wb {

namespace {

// The normal and the bonus catalogue share the order algorithms; only the stored record differs.
struct OrderStore {
  // Pointers to GameKeys members, called as (keys.*store.get)(), so one algorithm can work on
  // either record.
  bool (GameKeys::*has)() const;
  LevelRandomization (GameKeys::*get)() const;
  void (GameKeys::*set)(const LevelRandomization&);
};
constexpr OrderStore kLevelsOrder{&GameKeys::LevelRandomizationOrderHasKey, &GameKeys::GetLevelRandomizationOrder,
                                  &GameKeys::SetLevelRandomizationOrder};
constexpr OrderStore kBonusOrder{&GameKeys::HasBonusBonusLevelRandomizationOrder,
                                 &GameKeys::GetBonusLevelRandomizationOrder, &GameKeys::SetBonusLevelRandomizationOrder};

// Throws rather than returning null. Start tests for GameKeys before it takes either path, so the
// throw concerns callers that come in from elsewhere.
GameKeys& Keys() {
  if (!GameKeys::instance) throw std::runtime_error("no GameKeys in the scene");
  return *GameKeys::instance;
}

LevelRandomization Identity(size_t n) {
  LevelRandomization r;
  for (size_t i = 0; i < n; ++i) r.order.push_back(int(i));
  return r;
}

// Position p receives catalogue entry order[p]: the list A, B, C with the order 2, 0, 1 becomes C,
// A, B, named "2", "0" and "1". The list must still be in catalogue order on entry, since the
// indices refer to that.
void ApplyOrder(std::vector<Ref<LevelInfo>>& list, const OrderStore& store, LevelInfo* reserveToLabel) {
  GameKeys& keys = Keys();
  size_t n = list.size();
  if (!(keys.*store.has)()) {
    (keys.*store.set)(Identity(n));
    if (reserveToLabel) reserveToLabel->gameObject().name = "0";
  }
  // An unreadable record reads as empty and is replaced like a short one.
  LevelRandomization record = (keys.*store.get)();
  // A catalogue that has grown past the stored record goes back to plain order. A longer record is
  // kept, and only its first n entries are read.
  if (record.order.size() < n) {
    record = Identity(n);
    (keys.*store.set)(record);
  }
  // The list is overwritten as it is walked, so the entries are read from a copy.
  std::vector<Ref<LevelInfo>> copy = list;
  for (size_t p = 0; p < n; ++p) {
    int index = record.order[p];
    // The throw comes in the middle of the walk, so positions before p have already been
    // rearranged. Start logs it and still places a level.
    if (index < 0 || size_t(index) >= n)
      throw std::out_of_range("stored level order names catalogue entry " + std::to_string(index) + " of " +
                              std::to_string(n));
    list[p] = copy[size_t(index)];
    // Reshuffle turns this name back into an index through Label; a template with another number
    // in its name would be stored as the wrong entry.
    if (list[p]) list[p]->gameObject().name = std::to_string(index);
  }
}

// With a reserve level, position 0 is the reserve's slot for good: it stands for catalogue entry 0
// (the first level, played once) and is left out of the shuffle, so a later pass neither brings the
// first level back nor hides a level under the reserve. A stored order from before, with entry 0
// further down, is mended here: that entry takes the index the reserve slot had displaced.
void Reshuffle(std::vector<Ref<LevelInfo>>& list, const OrderStore& store, bool reserveSlot) {
  size_t n = list.size();
  const size_t first = reserveSlot && n > 0 ? 1 : 0;
  // Each position swaps with a random one from itself to the end. The lower bound is i, so an
  // entry may stay where it is.
  for (size_t i = first; i < n; ++i) {
    size_t j = size_t(Random::Range(int(i), int(n)));
    std::swap(list[i], list[j]);
  }
  GameKeys& keys = Keys();
  LevelRandomization record = (keys.*store.get)();
  if (record.order.size() < n) record.order.resize(n);
  // Stores where each level stands now, as catalogue indices. A missing template counts as 0,
  // which the repair below fills in when there is a reserve slot.
  for (size_t i = 0; i < n; ++i) record.order[i] = list[i] ? LevelManager::Label(list[i]->gameObject().name) : 0;
  if (first == 1) {
    record.order[0] = 0;
    std::vector<bool> seen(n, false);
    for (size_t i = 1; i < n; ++i)
      if (record.order[i] > 0 && size_t(record.order[i]) < n) seen[size_t(record.order[i])] = true;
    // Zeros after position 0 get the smallest index not yet used. With n = 4 and the record 0, 3,
    // 0, 1, the indices 3 and 1 are seen, so position 2 gets 2 and the record becomes 0, 3, 2, 1.
    size_t missing = 1;
    for (size_t i = 1; i < n; ++i) {
      if (record.order[i] != 0) continue;
      while (missing < n && seen[missing]) ++missing;
      if (missing == n) break;
      record.order[i] = int(missing);
      seen[missing] = true;
    }
  }
  (keys.*store.set)(record);
}

void Show(const Ref<GameObject>& element, bool on) {
  if (element) element->SetActive(on);
}

// The playable position, clamped into the list (a bad test setting or stored index is logged).
size_t ClampPosition(int position, size_t n) {
  // Negative positions become 0 without a log line; a stored index of 0 arrives here as -1. With 5
  // levels, position 7 is logged and becomes 4. The list must not be empty, which both callers
  // check first.
  if (position < 0) position = 0;
  if (size_t(position) >= n) {
    Log::Error("level position " + std::to_string(position) + " is outside the " + std::to_string(n) +
               " levels; playing the last");
    position = int(n) - 1;
  }
  return size_t(position);
}

}  // namespace

// Joins the digits of the name and ignores the rest: "Level 12" gives 12, and a name without
// digits gives 0.
int LevelManager::Label(std::string_view name) {
  long long value = 0;
  for (char ch : name) {
    if (ch < '0' || ch > '9') continue;
    value = value * 10 + (ch - '0');
    if (value > 1000000000) break;  // no catalogue is that long; keeps the label an int
  }
  return int(value);
}

// The parent is made here and not in Start, so that it exists before a level is placed under it.
void LevelManager::Awake() {
  instance = this;
  GameObject* parent = GameObject::Create("Level Parent");
  parent->transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
  LevelParent = parent;
}

void LevelManager::Start() {
  if (!GameKeys::instance) {
    Log::Error("no GameKeys in the scene; no level placed");
    return;
  }
  PlayingBonusLevel = GameKeys::instance->IsBonusLevel();
  if (PlayingBonusLevel && BonusLevel.empty()) {
    // Nothing to place: a bonus load would wait in GamePlay for ever. Play the normal level.
    Log::Error("the bonus level catalogue is empty; playing the next normal level instead");
    // The stored flag is cleared as well as the local one, so other readers of GameKeys also see a
    // normal level.
    GameKeys::instance->SetIsBonusLevel(0);
    PlayingBonusLevel = false;
  }
  if (PlayingBonusLevel && PlayerManager::instance) PlayerManager::instance->PlayerSettingForBonusLevel();
  if (PlayingBonusLevel) {
    BonusLevelStart();
  } else {
    // A bad stored order must not keep the player from playing, so it is logged and the level is
    // placed all the same.
    try {
      CheckRandamizationOrderStatus();
    } catch (const std::exception& e) {
      Log::Error(std::string("applying the level order: ") + e.what());
    }
    NormalLevelStart();
    if (BonusLevelManager::instance) BonusLevelManager::instance->DecideBonusLevelStatus();
  }
  if (UIManager::instance) UIManager::instance->UpdateLevelProgressUI();
}

void LevelManager::CheckRandamizationOrderStatus() { ApplyOrder(Levels, kLevelsOrder, ReserveLevel.get()); }
void LevelManager::CheckBonusLevelRandamizationOrderStatus() { ApplyOrder(BonusLevel, kBonusOrder, nullptr); }
// The reserve slot is protected only when a reserve level is set; the bonus catalogue has none and
// is shuffled from position 0.
void LevelManager::LevelsArrayReshuffle() { Reshuffle(Levels, kLevelsOrder, ReserveLevel.get() != nullptr); }
void LevelManager::BonusLevelsArrayReshuffle() { Reshuffle(BonusLevel, kBonusOrder, false); }

// Records the new level in CurrentLevel but leaves parenting and activation to the caller. Returns
// null, with CurrentLevel unchanged, when no copy could be made.
LevelInfo* LevelManager::PlaceLevel(const LevelInfo& levelTemplate) {
  LevelInfo* level = Instantiate(levelTemplate, Vector3::zero(), Quaternion::identity());
  if (!level) return nullptr;
  level->transform().SetLocalScale(Vector3::one());
  CurrentLevel = level;
  return level;
}

void LevelManager::NormalLevelStart() {
  GameKeys& keys = Keys();
  int L = std::max(keys.GetLevelNumber(), 0);
  size_t N = Levels.size();
  if (N == 0) {
    Log::Error("the level catalogue is empty; no level placed");
    return;
  }
  // Has to follow the ordering step in Start, which would move the reserve away from position 0,
  // and come before the position is chosen below.
  if (L >= 2 && ReserveLevel) Levels[0] = ReserveLevel;
  UIManager* ui = UIManager::instance;
  if (L <= 2 && ui) Show(ui->BowSkinSelectionParent, false);
  // The stored index counts from 1, hence k - 1 below. With 20 levels, a stored 23 is written back
  // as 20 and plays position 19.
  int k = keys.GetLevelNumberIndex();
  if (k > int(N)) {
    keys.SetLevelNumberIndex(int(N));
    k = int(N);
  }
  size_t position = ClampPosition(TestLevel ? levelnumber : k - 1, N);
  if (!Levels[position]) {
    Log::Error("level template at position " + std::to_string(position) + " is missing");
    return;
  }
  LevelInfo* level = PlaceLevel(*Levels[position]);
  if (!level) return;
  level->createEnemies();
  if (LevelParent) level->transform().SetParent(&LevelParent->transform(), true);
  level->gameObject().SetActive(true);

  if (ui) LevelStartInterface(*level, *ui, keys);
  // On level 1 the tutorial enemy stands frozen. The animator known to its controller is
  // preferred; otherwise its children are searched, inactive ones included.
  if (keys.GetLevelNumber() == 1 && level->EC) {
    Animator* animator = level->EC->AC && level->EC->AC->animator ? level->EC->AC->animator.get()
                                                                    : level->EC->GetComponentInChildren<Animator>(true);
    if (animator) animator->speed = 0;
  }
}

// A boss level keeps its number even when it is timed.
std::string LevelManager::LevelNumberText(const LevelInfo& level, int L) {
  if (!level.BossLevel && level.ShowTimer) return "Bonus Level ";
  return "Level " + std::to_string(L);
}

std::string LevelManager::TimedLevelInformation(float TimerValue) {
  char seconds[32];
  // %g drops trailing zeros, so 30 is shown as 30 and 22.5 as 22.5.
  std::snprintf(seconds, sizeof seconds, "%g", TimerValue);
  return std::string("Kill as many as you can within the time limit of +") + seconds + " seconds";
}

void LevelManager::LevelStartInterface(const LevelInfo& level, UIManager& ui, GameKeys& keys) {
  int L = std::max(keys.GetLevelNumber(), 0);
  UIManager::SetText(ui.GamePlayLevelNumberText, LevelNumberText(level, L));
  if (!level.BossLevel && level.ShowTimer && ui.MainMenuBonusLevelTextInformation) {
    UIManager::SetText(ui.MainMenuBonusLevelTextInformation, TimedLevelInformation(level.TimerValue));
    ui.MainMenuBonusLevelTextInformation->gameObject().SetActive(true);
  }
  if (level.Tutorial) Show(ui.TutorialDialogue, true);
  // Goes by the count of levels won, not by the current level number that the other tests here
  // use.
  if (keys.GetLevelNumberWin() > 1) {
    Show(ui.UpgradeParent, true);
    // The enum value serves as an index into upgradesbtns, so the size is tested before the button
    // is touched.
    size_t arrows = size_t(UIManager::UpgradeType_::ArrowCountUpgrade);
    if (arrows < ui.upgradesbtns.size() && ui.upgradesbtns[arrows].UpgradeButton)
      ui.upgradesbtns[arrows].UpgradeButton->gameObject().SetActive(true);
  }
  // Shown only on level 2, and only while the stored tutorial value is still 0.
  if (keys.GetLevelNumber() == 2 && keys.GetArrowUpgradeTutorial() == 0) {
    ui.ShowUpgradeTutorial();
    Show(ui.ArrowUpgradeTutorial, true);
  }
  if (keys.GetLevelNumber() > 1) Show(ui.TutorialOff, false);
  if (level.BossLevel) Show(ui.GamePlayBossHealthParent, true);
}

void LevelManager::BonusLevelStart() {
  try {
    CheckBonusLevelRandamizationOrderStatus();
  } catch (const std::exception& e) {
    Log::Error(std::string("applying the bonus level order: ") + e.what());
  }
  size_t M = BonusLevel.size();
  if (M == 0) {
    Log::Error("the bonus level catalogue is empty; no level placed");
    return;
  }
  // This index also counts from 1: a stored 1 plays position 0.
  size_t position = ClampPosition(Keys().GetBonusLevelNumberIndex() - 1, M);
  if (!BonusLevel[position]) return;
  LevelInfo* level = PlaceLevel(*BonusLevel[position]);
  if (!level) return;
  if (LevelParent) level->transform().SetParent(&LevelParent->transform(), true);
  level->gameObject().SetActive(true);
  if (UIManager* ui = UIManager::instance) {
    UIManager::SetText(ui->GamePlayLevelNumberText, "Bonus");
    // Boss and door health bars are hidden for a bonus level.
    Show(ui->GamePlayBossHealthParent, false);
    Show(ui->GamePlayDoorHealthBarUltimateParent, false);
  }
}

}  // namespace wb
