#pragma once
// Palette: every named colour of the game in one place, so a wood is the same wood on the wall,
// the chest and the enemy's shield. Two sets: the world's materials, which the lights and fog
// shade, and the interface's flat colours (panels, text, icons), brighter because nothing shades
// them. Content files take their colours from here instead of keeping their own.

#include "platform/Math.h"

namespace wb::palette {

// ---- the world: lit materials ----
inline constexpr Color kWood{0.46f, 0.3f, 0.17f, 1};       // walls, racks, shields, the catapult
inline constexpr Color kDarkWood{0.31f, 0.2f, 0.12f, 1};   // posts, rims, bows, arrow nocks
inline constexpr Color kPaleWood{0.55f, 0.38f, 0.2f, 1};   // arrow shafts
inline constexpr Color kBark{0.36f, 0.24f, 0.14f, 1};
inline constexpr Color kPlank{0.5f, 0.33f, 0.18f, 1};      // the gate's boards
inline constexpr Color kPlankDark{0.42f, 0.27f, 0.14f, 1};
inline constexpr Color kStone{0.64f, 0.62f, 0.58f, 1};
inline constexpr Color kDarkStone{0.46f, 0.45f, 0.43f, 1};
inline constexpr Color kRock{0.5f, 0.5f, 0.48f, 1};
inline constexpr Color kSteel{0.66f, 0.68f, 0.72f, 1};     // blades, helmets, arrowheads
inline constexpr Color kIron{0.3f, 0.31f, 0.34f, 1};       // bands, studs, hinges
inline constexpr Color kGold{0.92f, 0.74f, 0.17f, 1};      // coins, trim, crowns
inline constexpr Color kBronze{0.75f, 0.47f, 0.2f, 1};
inline constexpr Color kRed{0.75f, 0.12f, 0.1f, 1};        // banners, cloth, fletching
inline constexpr Color kLinen{0.95f, 0.95f, 0.92f, 1};     // white fletching
inline constexpr Color kBone{0.92f, 0.88f, 0.78f, 1};
inline constexpr Color kBlack{0.1f, 0.1f, 0.11f, 1};
inline constexpr Color kLeather{0.43f, 0.27f, 0.15f, 1};
inline constexpr Color kFur{0.55f, 0.43f, 0.31f, 1};
inline constexpr Color kRope{0.78f, 0.68f, 0.45f, 1};
inline constexpr Color kCanvas{0.86f, 0.8f, 0.66f, 1};     // tents
inline constexpr Color kEnemyCloth{0.3f, 0.12f, 0.12f, 1};
inline constexpr Color kRoof{0.5f, 0.2f, 0.16f, 1};
inline constexpr Color kSleeve{0.2f, 0.33f, 0.2f, 1};      // the archer's arm
inline constexpr Color kSkin{0.92f, 0.72f, 0.56f, 1};
inline constexpr Color kWarning{0.9f, 0.15f, 0.1f, 1};     // trap markings
inline constexpr Color kLeaves{0.18f, 0.42f, 0.16f, 1};
inline constexpr Color kBush{0.22f, 0.38f, 0.15f, 1};
inline constexpr Color kNearHill{0.33f, 0.5f, 0.3f, 1};
inline constexpr Color kFarHill{0.42f, 0.56f, 0.52f, 1};
inline constexpr Color kMountain{0.5f, 0.54f, 0.62f, 1};
inline constexpr Color kSnow{0.93f, 0.95f, 0.98f, 1};
inline constexpr Color kCloud{0.98f, 0.98f, 1, 1};
inline constexpr Color kWater{0.18f, 0.45f, 0.78f, 0.82f};
inline constexpr Color kFoam{0.75f, 0.88f, 0.97f, 0.7f};

// ---- the interface: flat colours ----
namespace ui {
inline constexpr Color kPanel{0.12f, 0.15f, 0.24f, 1};
inline constexpr Color kPanelLight{0.2f, 0.25f, 0.38f, 1};
inline constexpr Color kDim{0, 0, 0, 0.6f};                // behind dialogues
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kWhite = Color::white();
inline constexpr Color kInk{0.12f, 0.09f, 0.11f, 1};       // icon outlines
inline constexpr Color kShine{1, 1, 1, 0.55f};             // icon highlights
inline constexpr Color kGold{1, 0.82f, 0.25f, 1}, kGoldDark{0.86f, 0.56f, 0.1f, 1};
inline constexpr Color kGreen{0.33f, 0.75f, 0.32f, 1};
inline constexpr Color kRed{0.86f, 0.25f, 0.22f, 1}, kRedDark{0.62f, 0.1f, 0.1f, 1};
inline constexpr Color kBlue{0.24f, 0.52f, 0.88f, 1};
inline constexpr Color kSteel{0.8f, 0.83f, 0.88f, 1}, kSteelDark{0.5f, 0.54f, 0.6f, 1};
inline constexpr Color kWood{0.66f, 0.42f, 0.2f, 1}, kWoodDark{0.43f, 0.26f, 0.12f, 1};
inline constexpr Color kStone{0.66f, 0.66f, 0.7f, 1}, kStoneDark{0.44f, 0.44f, 0.5f, 1};
}  // namespace ui

}  // namespace wb::palette
