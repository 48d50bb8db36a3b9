#pragma once
// InterfaceSprites: the interface's pictures, drawn from shapes by name (no image files ship with
// the game), and the panel styles of its button backgrounds. Register hands them to the engine's
// icon bank (Icons) and sprite atlas: "coin", "heart", "gate_icon", "upgrade_gate", "bow_3",
// "bow_3_locked", "arrow_fire", "arrows_12", "lock", "play", "retry", "ad_icon", "star", "gear",
// "sound_on", "stop_boss_done", "hand", "chest", "indicator_enemy", ...; "upgrade_available",
// "upgrade_disabled", "skin_button", ... as panels. Register replaces what was there and may be
// called again.

namespace wb {

class InterfaceSprites {
 public:
  static void Register();
};

}  // namespace wb
