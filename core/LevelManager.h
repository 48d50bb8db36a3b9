#pragma once
// LevelManager: the level catalogues and the player's shuffled order of them. On the first frame
// of every gameplay load it applies the stored order, picks the template to play, places one
// copy under "Level Parent" (CurrentLevel) and sets up the level-start interface.
//
// Catalogue labels: applying an order renames every template of the playable list to the decimal
// text of its catalogue index; a reshuffle reads those names back. The templates live in the
// runtime's template store, so the names outlast scene loads like the catalogue itself.

#include <string>
#include <string_view>
#include <vector>

#include "core/LevelInfo.h"
#include "platform/Scene.h"

namespace wb {

class GameKeys;
class UIManager;

class LevelManager : public Component {
  WB_COMPONENT(LevelManager)
 public:
  static inline Ref<LevelManager> instance;

  std::vector<Ref<LevelInfo>> Levels;      // normal catalogue; rearranged into the playable order on load
  std::vector<Ref<LevelInfo>> BonusLevel;  // bonus catalogue
  Ref<LevelInfo> ReserveLevel;             // replaces position 0 of the playable list from level 2 on
  Ref<LevelInfo> CurrentLevel;             // the copy placed for this load
  bool PlayingBonusLevel = false;
  Ref<GameObject> LevelParent;  // "Level Parent", at the origin, parent of the placed level
  bool TestLevel = false;       // play `levelnumber` instead of the stored position
  int levelnumber = 1;          // 0-based position played when TestLevel is set

  // ---- hooks ----
  void Awake() override;
  void Start() override;

  // ---- order ----
  void CheckRandamizationOrderStatus();
  void CheckBonusLevelRandamizationOrderStatus();
  void LevelsArrayReshuffle();
  void BonusLevelsArrayReshuffle();
  static int Label(std::string_view name);  // the integer of all decimal digits of a name, in order

  // ---- placing ----
  void NormalLevelStart();
  void BonusLevelStart();
  // Copies a template at the origin under LevelParent; null (logged) when the template is gone.
  LevelInfo* PlaceLevel(const LevelInfo& levelTemplate);

  // ---- the level-start interface ----
  // "Bonus Level " for a timed level that is no boss level, else "Level " and the level number.
  static std::string LevelNumberText(const LevelInfo& level, int L);
  static std::string TimedLevelInformation(float TimerValue);  // the main menu's note on a timed level
  void LevelStartInterface(const LevelInfo& level, UIManager& ui, GameKeys& keys);
};

}  // namespace wb
