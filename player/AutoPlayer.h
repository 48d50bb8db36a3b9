#pragma once
// AutoPlayer: the --autoplay bot. It plays through the scripted input source exactly as a person
// plays through the touch screen: it presses on a free spot of the screen, drags to turn the
// view onto its target (where the bow's straight shot then lands, LaunchAim) and lifts the
// finger to shoot; between levels it taps play, claim, next and retry where those buttons are
// drawn. A runtime service, so it carries on across scene loads; it decides at the end of each
// frame and its input lands at the start of the next.
//
// It leads a walking target by its measured velocity over the release delay and the flight time
// of the solved arc, and prefers heads. Targets nearest the gate come first; one out of the
// bow's reach or the camera's pitch limits, or whose path the preview shows blocked, is passed
// over. Its PlayerSkill says how well: the perfect bot aims exactly and shoots as soon as it can;
// a typical one reacts, misses by a spread that grows with distance, misjudges the lead, rests
// its aim and pauses between shots, its chance drawn from a random stream of its own (seeded by
// the run), so a seeded run repeats exactly.

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/JsonFwd.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/scene/FrameHook.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "player/PlayerSkill.h"

namespace wb {

class EnemyController;
class GameObject;
class GameManager;
class LaunchAim;
class PlayerCamera;
class Runtime;
class Transform;

class AutoPlayer final : public FrameHook {
 public:
  explicit AutoPlayer(Runtime& runtime) : runtime_(runtime) {}
  static AutoPlayer& Get();  // the current Runtime's

  // Begins playing at `skill`; adds an "autoplay" section to the state dump.
  void Start(PlayerSkill skill = PlayerSkill::Perfect(), uint32_t seed = 0);
  const PlayerSkill& skill() const { return skill_; }
  bool running() const { return running_; }
  int shots() const { return shots_; }  // fingers lifted to shoot so far

  // The script's "aim X Y Z": presses (unless the pointer is down already) and drags until the
  // bow's straight shot meets the point, then keeps the finger down for the script's "up".
  void AimAt(Vector3 worldPoint);

  void OnPhase(FramePhase phase, float dt) override;

  // Seconds from lifting the finger to the arrow leaving: the shoot clip's release frame, the
  // fade into it and the volley's one-frame wait.
  static constexpr float kReleaseDelay = 0.2f;

 private:
  enum class Aim { Idle, Aiming, Released };
  struct Track {
    Vector3 last;
    Vector3 velocity;  // m/s, smoothed
    int seen = 0;      // frames tracked
    uint64_t frame = 0;
  };

  // One play of a level, from the first frame of play to its win or loss: what the campaign
  // report is made from.
  struct Attempt {
    int level = 0;       // the stored level (for a bonus level: the bonus counter)
    bool bonus = false;
    std::string name;    // the level's file
    bool won = false;
    float start = 0, seconds = 0;  // game time
    float gateLife = 0, gateTotal = 0;
    int coinsAtStart = 0, spentAtStart = 0;
    int enemyHits = 0;   // body and shield hits the enemies seen in play could take
    int chestCoins = 0;  // what the treasure chest paid
    float closest = -1;  // metres: the nearest any enemy came to the gate (-1: none seen)
    std::map<std::string, int> upgrades;  // levels bought on each track at the start
  };
  void Record(const GameManager& gm);
  Json AttemptsJson() const;

  void Play(float dt);
  void BetweenLevels();
  GameObject* Element(const std::string& name);
  std::optional<Vector2> ButtonCentre(const char* name);  // of a button a tap would press now
  bool TapButton(const char* name);
  bool TapFreeSpot();
  bool BuyUpgrade();
  bool BuyLikeAPlayer();
  void NewAim();
  std::optional<Vector2> FreeSpot() const;
  PlayerCamera* Camera();
  void UpdateTracks(float dt);
  Vector3 Miss(Vector3 eye, Vector3 target) const;
  struct Treasure {
    ObjectId id;
    Vector3 point;
  };
  static std::vector<Treasure> Treasures();
  bool ChooseShot(Vector3& aimDirection, Vector3& aimPoint);
  bool DragToward(Vector3 direction, float dt);
  void ScriptAim(float dt);

  Runtime& runtime_;
  PlayerSkill skill_;
  Rng rng_;                 // the bot's own chance: its draws never move the game's stream
  bool running_ = false;
  Aim aim_ = Aim::Idle;
  float wait_ = 0;          // seconds before the next action between levels
  float aimTime_ = 0;       // seconds spent on the current aim
  int settled_ = 0;         // frames the aim has been on target
  float react_ = 0;         // seconds before the drag towards a new target starts
  float pause_ = 0;         // seconds before the next press after the reload
  Vector2 aimNoise_;        // this aim's miss, in the unit disc (x right, y up)
  float leadScale_ = 1;     // the share of the lead this aim allows for
  int aimFrames_ = 0;       // frames into the current aim
  float lastYaw_ = 0, lastPitch_ = 0;  // the aim wanted last frame, degrees
  int shots_ = 0;
  int purchases_ = 0;       // upgrade presses in this scene load
  int purchasesTotal_ = 0;
  int coinsSpent_ = 0;      // the prices of the upgrades it bought
  static constexpr int kPurchasesPerLoad = 6;
  const void* lastManager_ = nullptr;  // the GameManager of the scene load being played
  uint64_t frame_ = 0;
  ObjectId target_;
  std::unordered_map<uint64_t, Track> tracks_;  // by the enemy's id
  std::vector<EnemyController*> enemies_;       // this frame's, found by UpdateTracks
  Ref<PlayerCamera> camera_;
  std::map<std::string, Ref<GameObject>> elements_;  // interface elements by name
  Ref<LaunchAim> launchAim_;
  std::map<ObjectId, float> claims_;  // targets with an arrow on its way: until when (game time)
  bool treasureAimed_ = false;        // the target is a chest or a coin target
  std::map<ObjectId, int> treasureShots_;  // shots at each treasure in this scene load
  float flightTime_ = 0;              // of the shot being aimed
  std::optional<Vector3> scriptAim_;  // a point the script asked to aim at
  std::optional<Attempt> attempt_;    // the play in progress
  std::vector<Attempt> attempts_;     // the plays finished
};

}  // namespace wb
