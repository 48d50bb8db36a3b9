#pragma once
// ProgressionInterface: joins the upgrade bar, the bow-progression dialogue and the bow skin
// screen built by InterfaceBuilder to the progression components, and makes the templates those
// components copy (the pointing hand).

namespace wb {

class BowSkinManager;
class BowUnlockProgressionManager;
class ChestUpgradeManager;
class GameObject;
class UIManager;
class UpgradesManager;

class ProgressionInterface {
 public:
  static GameObject* HandTemplate();  // the pointing hand, drawn at 0.3 scale under the bar
  static void Bind(UIManager& ui, UpgradesManager& upgrades, ChestUpgradeManager& chest, BowSkinManager& skins,
                   BowUnlockProgressionManager& progression);
};

}  // namespace wb
