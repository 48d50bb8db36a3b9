/*
 * Attaches start-up animation components to interface objects that already exist, finding them
 * through UIManager's references or by child name. The components do the moving later, when their
 * object is enabled; here they only receive targets and timings. Objects that cannot be found are
 * skipped.
 */
#include "content/EntranceAnimations.h"

#include "interface/AssignMultipleScaleOnStart.h"
#include "interface/AssignPositionOnStart.h"
#include "interface/AssignScaleOnStart.h"
#include "interface/UIManager.h"

namespace wb {

namespace {

constexpr float kGrowSeconds = 0.3f;

// The object grows in from a little smaller each time it is shown.
void GrowIn(GameObject* go) {
  if (!go) return;
  AssignScaleOnStart& grow = go->AddComponent<AssignScaleOnStart>();
  grow.ObjToScale = &go->transform();
  grow.ScaleStart = {0.6f, 0.6f, 1};
  grow.speed = kGrowSeconds;
  grow.SpeedType = Ease::OutBack;
  grow.OnEnableBool = true;
}

// Find is given a bare name, so this reaches a direct child; a null parent gives null.
Transform* Child(const Ref<GameObject>& parent, const char* name) {
  return parent ? parent->transform().Find(name) : nullptr;
}

}  // namespace

void EntranceAnimations::Add(UIManager& ui) {
  // The inner panel grows, not the dialogue: the dialogue object carries the full-screen dim,
  // which would otherwise shrink away from the screen's edges.
  if (Transform* panel = Child(ui.SettingDialogue, "SettingDialoguePanel")) GrowIn(&panel->gameObject());
  if (Transform* panel = Child(ui.BonusLevelDialogue, "BonusLevelDialoguePanel")) GrowIn(&panel->gameObject());
  GrowIn(ui.UpgradeDialogueInformationDialogue);
  if (Transform* panel = Child(ui.GameOverDialogue, "GameOverInsideParent")) GrowIn(&panel->gameObject());

  // The score screen's rows, top to bottom, each a moment after the one above.
  if (GameObject* inside = ui.LevelCompleteInsideParent) {
    AssignMultipleScaleOnStart& rows = inside->AddComponent<AssignMultipleScaleOnStart>();
    // List order is the order of appearance. The total, LevelCompleteCoinRow, is not listed, so it
    // stands still.
    for (const char* name : {"LevelCompleteKillCountRow", "LevelCompleteHeadShotCountRow", "LevelCompleteHeadCoinsTextParent",
                             "LevelCompleteTreasureCoinsTextParent", "LevelCompleteBonusLevelCoinsTextParent"})
      if (Transform* row = inside->transform().Find(name)) rows.ObjToScale.push_back(row);
    rows.speed = 0.25f;
    rows.initialDelay = 0.15f;
    rows.DelayFactor = 0.08f;
    rows.SpeedType = Ease::OutBack;
    rows.OnEnableBool = true;
    if (Transform* cleared = inside->transform().Find("LevelCompleteClearedText")) {
      AssignPositionOnStart& slide = cleared->gameObject().AddComponent<AssignPositionOnStart>();
      slide.ObjToMove = cleared;
      slide.PosEnd = cleared->localPosition();
      // The end position is read from the label as built, so the layout must be final by now. The
      // label is 600 wide and centred at x 0; shifted by 720 it spans -1020 to -420, past the left
      // edge (-360) of a 720-wide screen.
      slide.PosStart = slide.PosEnd + Vector3{-720, 0, 0};
      slide.speed = 0.45f;
      slide.SpeedType = Ease::OutBack;
      slide.OnEnableBool = true;
    }
  }
}

}  // namespace wb
