#pragma once
// InterfaceBuilder: the gameplay scene's interface, laid out for a 720 × 1280 portrait screen:
// the main menu (tap anywhere to play, level strip, upgrade bar), the play HUD (level, timer,
// gate and boss bars), the coin counter, the end screens as centred panels, and the dialogues
// the later parts fill (settings, bows, bonus offer, upgrade information). Every element is an
// object named after its UIManager field; buttons are bound to the GameManager's handlers.

#include "platform/Scene.h"

namespace wb {

class Canvas;
class UIManager;
class GameManager;
class CurrencyAnimationHandler;

struct InterfaceParts {
  UIManager* ui = nullptr;
  Canvas* mainCanvas = nullptr;    // MyCanvas and mainCanvas of the GameManager
  GameObject* crossPromo = nullptr;
  Transform* coinParent = nullptr;  // where the flying coins start
  Transform* coinTarget = nullptr;  // the coin counter they fly to
  GameObject* coinTemplate = nullptr;
};

class InterfaceBuilder {
 public:
  static constexpr float kWidth = 720, kHeight = 1280;  // reference screen, canvas units

  // Builds under the current build target; `ui` is filled with every element.
  static InterfaceParts Build(UIManager& ui);
  // The buttons' handlers, once the GameManager exists.
  static void Bind(UIManager& ui, GameManager& gm);
};

}  // namespace wb
