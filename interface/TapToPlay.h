#pragma once
// TapToPlay: in the main menu, a tap anywhere the interface did not take (not on a button)
// starts play. It acts on the release, so the press that starts play cannot also shoot. While a
// dialogue is open over the menu (settings, upgrade information, the bonus offer, the bow
// skins), taps belong to the dialogue and never start play.

#include "platform/Scene.h"

namespace wb {

class TapToPlay : public Component {
  WB_COMPONENT(TapToPlay)
 public:
  void Update() override;

  static bool DialogueOpen();  // one of the menu's dialogues is showing

 private:
  bool heldByDialogue_ = false;  // the press began while a dialogue was open
};

}  // namespace wb
