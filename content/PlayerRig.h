#pragma once
// PlayerRig: the player's side of the gameplay scene, built from primitives. The archer's rig is
// a first-person view: the camera (PlayerCamera, the aim) carries the archer's arms, the bow with
// its bending limbs and string (a skinned mesh whose first blend shape is the draw), the hand
// arrow with one fake arrow per kind, the launch point the volley leaves from and the launcher.
// The archer's animator plays an idle loop and a shoot clip whose release frame fires
// "LaunchArrow" and whose end fires "PlayIdeaAnimation".
//
// Build makes, under `parent` (the active scene when null): "Player" (PlayerManager's
// CurrentPlayerObject, which the level puts on its stand) with the rig and its two poses,
// "ArrowShootController" (the container of flying arrows) and "ArrowSkinManager" with the seven
// arrow templates. The pools are made when ArrowSkinManager wakes, so build inside a scene step.

#include <memory>
#include <vector>

#include "platform/Animation.h"
#include "platform/Scene.h"

namespace wb {

class Camera;
class PlayerCamera;
class PlayerController;
class PlayerManager;
class LaunchArrow;
class ArrowSkinManager;
class ParticleSystem;

class PlayerRig {
 public:
  struct Parts {
    PlayerManager* manager = nullptr;
    Camera* camera = nullptr;
    PlayerCamera* aim = nullptr;
    PlayerController* bow = nullptr;
    LaunchArrow* launcher = nullptr;
    ArrowSkinManager* arrows = nullptr;
    std::vector<GameObject*> bows;  // the bow models under the bow, by bow number - 1; the first shown
  };

  static Parts Build(Transform* parent = nullptr, int stockArrowsPerKind = 500);
  // The splash the game manager keeps a ring of for arrows and enemies falling into water.
  static ParticleSystem* WaterSplashTemplate();

  // ---- pieces, for tests ----
  // base: relaxed; shape 0 "Bend": drawn. Bows differ in the thickness of their limbs.
  static std::shared_ptr<const SkinnedMesh> BowMesh(float thickness = 1);
  static std::shared_ptr<const AnimationControllerAsset> ArcherController();  // int "Phase": 0 idle, 1 shoot
  static constexpr float kReleaseTime = 0.12f;  // s into the shoot clip: "LaunchArrow"
  static constexpr float kIdleTime = 0.5f;      // s into the shoot clip: "PlayIdeaAnimation"
};

}  // namespace wb
