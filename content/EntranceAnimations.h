#pragma once
// EntranceAnimations: which interface elements come in with an animation when they are shown:
// the menu's dialogues grow in, the score screen's rows pop in one after another and its
// "CLEARED!" slides in, the game-over panel grows in.

namespace wb {

class UIManager;

class EntranceAnimations {
 public:
  static void Add(UIManager& ui);  // after the interface is built
};

}  // namespace wb
