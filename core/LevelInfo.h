#pragma once
// LevelInfo: the root of every level template. Placed by LevelManager for one load of the
// gameplay scene: when enabled it sets the player's stand, the gate's life, light and fog; it
// makes every enemy of every wave up front (inactive); in play it sends them wave by wave from
// the spawn points, counts kills, runs the timer of timed levels and reports the level complete.
//
// Where it meets the enemy code: EnemyManager makes an enemy of a wave entry (GetEnemyPrefab),
// answers AmIBoss, holds every enemy under its transform, adjusts a sent enemy
// (InitialEnemyRequirementAdjusments) and sums the bosses' hit points once all are made; the
// level sets each enemy's Direction and registers it with UpdateManager when it is sent. Enemies
// report their deaths through EnemyDeadCheckLevelComplete, and the tutorial enemy's death starts
// the waves (StartSendingEnemies). The level template's own enemy (EC) is made by the enemy
// content when the template is built (LevelTemplateBuilder::EnemyMaker).

#include <string>
#include <vector>

#include "core/EnemyWaveClass.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;
class GateInfo;
class GateAreaDetector;
class TreasureInfo;

class LevelInfo : public Component {
  WB_COMPONENT(LevelInfo)
 public:
  // ---- authored in the template ----
  std::vector<EnemyWaveClass> EnemiesInformation;  // the waves, in sending order
  Ref<Transform> PlayerPosition;                   // the player's stand (position and angles)
  int EnemiesKillCount = 0;                        // kills counted towards completion
  int totalEnemiesToKill = 1;                      // kills that complete the level
  Ref<GateInfo> gatesinfo;
  Ref<GateAreaDetector> gateAreaDetector;
  bool Tutorial = false;     // the waves start when the tutorial enemy dies
  bool DirectStart = false;  // the waves start when play starts
  bool BossLevel = false;
  std::vector<Ref<EnemyController>> BossEnemyList;  // the bosses among the created enemies
  int AllBossesTotalHP = 0;
  bool ShowTimer = false;  // timed level
  float TimerValue = 30;   // seconds of a timed level
  float timer = 30;        // seconds left
  bool timerOn = false;    // set when play starts
  bool BonusLevel = false;  // belongs to the bonus catalogue
  float WaveInBetweenDelay = 0.2f;  // seconds between two sends within a wave
  float WaveDelay = 1;              // extra seconds after a wave
  int HeadShotCount = 0;
  int HeadShotCointCount = 0;  // zeroed when the level is enabled
  int KillCount = 0;
  int GateInsideCount = 0;  // enemies inside the gate area
  Vector2 MinMaxX{-70, 35};  // camera limits, degrees
  Vector2 MinMaxY{-70, 35};
  Vector2 XYClamp{0, 0};  // camera angles in the main menu
  Ref<EnemyController> EC;  // the pre-placed tutorial enemy
  Ref<Transform> MyGateDirection;      // where ranged attackers aim
  Ref<Transform> InsideGateDirection;  // a point inside the gate
  Vector3 DirectionalLightRotation{53.567f, -115.352f, -84.2f};
  bool FogEnable = true;
  Color FogColor = Color::white();
  bool PrincessLevel = false;
  Ref<TreasureInfo> TreasureBox;  // the level's chest, set by the chest on its first frame

  // ---- hooks ----
  void Awake() override;  // the camera's limits for this level
  void OnEnable() override;
  void Update() override;

  // ---- the level's story ----
  void createEnemies();       // while the level is placed; every enemy made inactive
  void StartLevelInfo();      // play starts
  void StartSendingEnemies();  // the tutorial enemy died
  void SendWithWave();        // the same, for controls and triggers in the scene
  void EnemyDeadCheckLevelComplete();  // every counted death
  void SettingDoorHealth();   // the gate's full life and the size of its bar (also after an upgrade)
  static std::string TimeInProperFormat(float time);  // "hh:mm:ss"
  // The door health bar for a gate-upgrade count: (horizontal anchor, background x scale).
  static Vector2 DoorHealthBarShape(int gateUpgradeCount);

  // ---- steps (public for the parts that drive them) ----
  void SendEnimes(int i);  // sends the next enemy of wave i
  Routine DelaySendWithWave();
};

}  // namespace wb
