#pragma once
// The authored form of one level template, as read from a file under content/levels/. Plain
// records with defaults; LevelValidator checks a document against them and LevelTemplateBuilder
// turns a checked record into the template tree whose root carries LevelInfo. Field names follow
// LevelInfo and EnemyWaveClass where those have one, so a level file reads like the component.

#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"

namespace wb {

// [x, y, z] in a file.
struct LevelVec3 {
  float x = 0, y = 0, z = 0;
  Vector3 v() const { return {x, y, z}; }
};
// [a, b] in a file (camera limits).
struct LevelPair {
  float x = 0, y = 0;
  Vector2 v() const { return {x, y}; }
};
// [r, g, b] or [r, g, b, a] in a file, each 0..1.
struct LevelColor {
  float r = 1, g = 1, b = 1, a = 1;
  Color c() const { return {r, g, b, a}; }
};

// A named place on the battlefield: spawn points, gate targets and the tutorial spot refer to it.
struct LevelPoint {
  std::string name;
  LevelVec3 position;
  LevelVec3 rotation;  // degrees
};

// One wave entry: the EnemyType record as stored (kind value 0..31 fixed by the enemy catalogue).
struct LevelEnemy {
  int enemyType = 0;
  bool Run = false;
  int BossIndex = 0;
};

struct LevelWave {
  std::vector<LevelEnemy> Enemies;
  std::vector<std::string> SpawnPoints;     // point names, used in turn
  std::vector<std::string> GatesDirection;  // point names at the gate
  bool PickRandomDirection = true;
};

// The pre-placed enemy of a tutorial level; an empty point means none. Like any enemy placed in
// a template it may carry its own gate damage per strike (below 0: the kind template's).
struct LevelTutorialEnemy {
  int enemyType = 0;
  int BossIndex = 0;
  std::string point;
  float doordamage = -1;
};

struct LevelPose {
  LevelVec3 position;
  LevelVec3 rotation;  // degrees
};

// The gate sits in the castle wall; its area is the trigger box in front of it (local +z).
struct LevelGate {
  LevelVec3 position;
  LevelVec3 rotation;
  LevelVec3 areaSize{6, 4, 3};  // metres
};

// Scenery drawn from primitives: "tree", "fence", "rock", "bush", "banner".
struct LevelProp {
  std::string kind = "tree";
  LevelVec3 position;
  LevelVec3 rotation;
  float scale = 1;
};

struct LevelGround {
  LevelPair size{80, 90};  // x by z, metres, centred on `center`
  LevelVec3 center{0, 0, 35};
  LevelColor color{0.36f, 0.55f, 0.25f, 1};
};

// The dirt road the enemies follow, as a polyline on the ground.
struct LevelPath {
  std::vector<LevelVec3> points;
  float width = 4;
  LevelColor color{0.55f, 0.43f, 0.28f, 1};
};

// ---- battlefield objects: triggers, hazards, pick-ups, friends ----

// A box volume on the battlefield; `position` is its centre, `size` its full edges in metres.
struct LevelVolume {
  LevelVec3 position;
  LevelVec3 rotation;  // degrees
  LevelVec3 size{6, 3, 1};
};

// ChangeDirectionofEnemy: an enemy entering the box is sent on to the point named `Direction`.
struct LevelDirectionPoint {
  LevelVec3 position;
  LevelVec3 rotation;
  LevelVec3 size{6, 3, 1};
  std::string Direction;               // a point name
  bool DoNotRestrictCollision = false;  // redirect on every entry, not once per enemy
  bool ignoreArcher = false;            // leave throwers (archers, spear throwers, catapults) on their way
};

// A pond or river: `position` is the centre of the water surface; splashes rise at its height.
struct LevelWater {
  LevelVec3 position;
  float rotation = 0;  // yaw, degrees
  LevelPair size{8, 6};  // x by z, metres
  float depth = 1;
};

// A load of logs or rocks hanging from a gantry over the road; shot, it drops on whatever is under it.
struct LevelTrap {
  LevelVec3 position;  // on the ground under the load
  float rotation = 0;  // yaw of the gantry, degrees
  float height = 5;    // of the load above the ground, metres
  int pieces = 4;
  std::string kind = "logs";  // "logs" or "rocks"
};

// A coin target; a point in a file ([x, y, z]) means a target facing the gate.
struct LevelCoinTarget {
  LevelVec3 position;
  float rotation = 180;  // yaw, degrees; 180 faces the gate
};

// The princess's tower, standing in place of the gate on a `PrincessLevel`.
struct LevelPrincessTower {
  int TowerHeight = 0;                // middle segments in the template; the tower gets 4 more
  float TowerIncrementFactor = 1.2f;  // height of one middle segment, metres
  LevelVec3 position{0, 0, 1.5f};     // relative to the gate
};

struct LevelData {
  std::string name;  // shown in logs; the catalogue renames templates when it orders them

  // flags and counts
  bool Tutorial = false;
  bool DirectStart = false;
  bool BossLevel = false;
  bool ShowTimer = false;
  float TimerValue = 30;
  bool BonusLevel = false;
  bool PrincessLevel = false;
  int totalEnemiesToKill = 1;
  float WaveInBetweenDelay = 0.2f;
  float WaveDelay = 1;

  // camera, light, fog
  LevelPair MinMaxX{-70, 35};
  LevelPair MinMaxY{-70, 35};
  LevelPair XYClamp{-33, 0};  // down over the gate: its attackers low in the view, the field above
  LevelVec3 DirectionalLightRotation{53.567f, -115.352f, -84.2f};
  bool FogEnable = true;
  LevelColor FogColor;

  // places
  LevelPose PlayerPosition;
  LevelVec3 MyGateDirection{0, 1.5f, 0.5f};
  LevelVec3 InsideGateDirection{0, 0, -8};
  LevelGate gate;
  std::vector<LevelPoint> points;

  // enemies
  std::vector<LevelWave> EnemiesInformation;
  LevelTutorialEnemy EC;

  // pick-ups (bonus levels are made of these)
  std::vector<LevelPose> chests;
  std::vector<LevelCoinTarget> coinTargets;

  // triggers along the enemies' path, hazards and friends
  std::vector<LevelDirectionPoint> directionPoints;
  std::vector<LevelVolume> countingVolumes;  // an enemy passing through counts 2 towards the goal
  std::vector<LevelVolume> deathZones;       // whatever falls in is gone and counts as a death
  std::vector<LevelWater> water;
  std::vector<LevelTrap> traps;
  std::vector<LevelPose> companions;
  int SpartanShieldCanTakeDemage = 1;  // arrows a spartan's shield holds before it falls
  LevelPrincessTower princessTower;   // used when PrincessLevel is set

  // look
  LevelGround ground;
  std::vector<LevelPath> paths;
  std::vector<LevelProp> props;
};

// Catalogue: which files make the normal, bonus and reserve levels, in catalogue order.
struct LevelCatalogueData {
  std::vector<std::string> Levels;
  std::vector<std::string> BonusLevel;
  std::string ReserveLevel;
};

void to_json(Json& j, const LevelVec3& v);
void from_json(const Json& j, LevelVec3& v);
void to_json(Json& j, const LevelPair& v);
void from_json(const Json& j, LevelPair& v);
void to_json(Json& j, const LevelColor& v);
void from_json(const Json& j, LevelColor& v);
void to_json(Json& j, const LevelCoinTarget& v);
void from_json(const Json& j, LevelCoinTarget& v);

WB_JSON_RECORD(LevelPoint, name, position, rotation)
WB_JSON_RECORD(LevelEnemy, enemyType, Run, BossIndex)
WB_JSON_RECORD(LevelWave, Enemies, SpawnPoints, GatesDirection, PickRandomDirection)
WB_JSON_RECORD(LevelTutorialEnemy, enemyType, BossIndex, point, doordamage)
WB_JSON_RECORD(LevelPose, position, rotation)
WB_JSON_RECORD(LevelGate, position, rotation, areaSize)
WB_JSON_RECORD(LevelProp, kind, position, rotation, scale)
WB_JSON_RECORD(LevelGround, size, center, color)
WB_JSON_RECORD(LevelPath, points, width, color)
WB_JSON_RECORD(LevelVolume, position, rotation, size)
WB_JSON_RECORD(LevelDirectionPoint, position, rotation, size, Direction, DoNotRestrictCollision, ignoreArcher)
WB_JSON_RECORD(LevelWater, position, rotation, size, depth)
WB_JSON_RECORD(LevelTrap, position, rotation, height, pieces, kind)
WB_JSON_RECORD(LevelPrincessTower, TowerHeight, TowerIncrementFactor, position)
WB_JSON_RECORD(LevelData, name, Tutorial, DirectStart, BossLevel, ShowTimer, TimerValue, BonusLevel,
               PrincessLevel, totalEnemiesToKill, WaveInBetweenDelay, WaveDelay, MinMaxX, MinMaxY, XYClamp,
               DirectionalLightRotation, FogEnable, FogColor, PlayerPosition, MyGateDirection,
               InsideGateDirection, gate, points, EnemiesInformation, EC, chests, coinTargets, directionPoints,
               countingVolumes, deathZones, water, traps, companions, SpartanShieldCanTakeDemage, princessTower,
               ground, paths, props)
WB_JSON_RECORD(LevelCatalogueData, Levels, BonusLevel, ReserveLevel)

}  // namespace wb
