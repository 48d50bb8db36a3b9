/*
 * Runs one placed level from its set-up to its result. createEnemies fills each wave's enemiesList
 * with inactive enemies, so it has to run before the waves are sent. DelaySendWithWave then paces
 * the sending, while SendEnimes uses the cursors kept in each wave to pick the next enemy, its
 * spawn point and its gate direction. The level ends through GameManager::LevelComplete, with 1
 * when enough kills are counted and with 0 when the timer runs out.
 */
#include "core/LevelInfo.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/TreasureInfo.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/GameManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "interface/OffScreenIndicator.h"
#include "interface/UIManager.h"
#include "platform/Effects.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "player/PlayerCamera.h"
#include "player/PlayerManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

namespace {
// Every enemy lives under EnemyManager's transform.
Transform* EnemyContainer() { return EnemyManager::instance ? &EnemyManager::instance->transform() : nullptr; }

void RegisterWithScheduler(EnemyController& enemy) {
  if (UpdateManager::instance) UpdateManager::instance->RegisterSlicedUpdate(&enemy);
}
}  // namespace

void LevelInfo::Awake() {
  GameManager* gm = GameManager::instance;
  PlayerCamera* camera = gm && gm->cam ? gm->cam->GetComponent<PlayerCamera>() : nullptr;
  if (!camera) return;
  camera->SetXLimit(MinMaxX.x, MinMaxX.y);
  camera->SetYLimit(MinMaxY.x, MinMaxY.y);
}

// Each block tests its own manager, so a scene without a player, light or UI still gets the
// remaining settings.
void LevelInfo::OnEnable() {
  PlayerManager* player = PlayerManager::instance;
  if (player && player->CurrentPlayerObject && PlayerPosition)
    player->CurrentPlayerObject->transform().SetPositionAndRotation(PlayerPosition->position(), PlayerPosition->rotation());
  SettingDoorHealth();
  if (GameManager::instance && GameManager::instance->MyDirectionaLight)
    GameManager::instance->MyDirectionaLight->transform().SetEulerAngles(DirectionalLightRotation);
  HeadShotCointCount = 0;
  if (Scene* scene = gameObject().scene()) {
    RenderSettings& look = RenderSettings::Of(*scene);
    look.fog = FogEnable;
    look.fogColor = FogColor;
  }
  BossEnemyList.clear();
}

Vector2 LevelInfo::DoorHealthBarShape(int gateUpgradeCount) {
  float t = Mathf::Clamp01(gateUpgradeCount / 10.0f);
  return {-75 * t, 1 + 0.5f * t};
}

// The gate's life is set before the UI is looked up, so it is right even when there is no bar to
// resize.
void LevelInfo::SettingDoorHealth() {
  GameKeys* keys = GameKeys::instance;
  if (!keys) return;
  if (gateAreaDetector) gateAreaDetector->SetDoorLife(keys->GetGateHealth());
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  Vector2 shape = DoorHealthBarShape(keys->GetGateUpgradesCount());
  if (ui->GamePlayDoorHealthBarParent)
    if (RectTransform* bar = ui->GamePlayDoorHealthBarParent->GetComponent<RectTransform>()) {
      // This method also runs after an upgrade, when the last tween may still be moving the bar;
      // two at once would fight over its position.
      Tweens::Kill(bar);
      // The tween's callbacks outlive this call, so they hold a Ref and test it in case the bar is
      // destroyed first.
      Ref<RectTransform> target = bar;
      Tweens::AnchorPos(
          bar, [target] { return target ? target->anchoredPosition() : Vector2{}; },
          [target](Vector2 v) {
            if (target) target->SetAnchoredPosition(v);
          },
          {shape.x, bar->anchoredPosition().y}, 0.1f)
          .SetEase(Ease::Linear);
    }
  if (ui->GamePlayDoorHealthBarBG) {
    Transform& bg = ui->GamePlayDoorHealthBarBG->transform();
    Tweens::Kill(&bg);
    Vector3 s = bg.localScale();
    Tweens::Scale(&bg, {shape.y, s.y, s.z}, 0.25f).SetEase(Ease::Linear);
  }
}

// A failure is logged and ends the whole loop: enemies made so far stay in their lists, later ones
// are not made, and the boss hit points are not worked out.
void LevelInfo::createEnemies() {
  try {
    EnemyManager* maker = EnemyManager::instance;
    if (!maker) throw std::runtime_error("no EnemyManager in the scene");
    for (EnemyWaveClass& wave : EnemiesInformation) {
      wave.enemiesList.clear();
      // SendEnimes steps these cursors before it uses them, so -1 makes the first enemy take entry
      // 0.
      wave.SpawnPointsCount = -1;
      wave.DirectionPointCount = -1;
      for (const EnemyType& kind : wave.Enemies) {
        EnemyController* enemy = maker->GetEnemyPrefab(kind);
        if (!enemy) throw std::runtime_error("no enemy could be made of kind " + std::to_string(int(kind.enemyType)));
        GameObject& object = enemy->gameObject();
        // The scale is set while the enemy has no parent, so that no parent's scale is mixed into
        // it.
        object.transform().SetParent(nullptr);
        object.transform().SetLocalScale(Vector3::one());
        wave.enemiesList.push_back(enemy);
        object.SetActive(false);
        // This random pick lasts only for waves with PickRandomDirection; for the others
        // SendEnimes replaces it with the next gate in turn.
        if (!wave.GatesDirection.empty())
          enemy->Direction = wave.GatesDirection[size_t(Random::Range(0, int(wave.GatesDirection.size())))];
        object.transform().SetParent(&maker->transform());
        if (EnemyManager::AmIBoss(enemy)) BossEnemyList.push_back(enemy);
      }
    }
    // Has to wait until the loop is done, because it needs the bosses of all the waves.
    maker->CalculateAndAssignEnemyBossHPValue();
  } catch (const std::exception& e) {
    Log::Error(std::string("creating the level's enemies: ") + e.what());
  }
}

void LevelInfo::StartLevelInfo() {
  try {
    // Only loads the countdown; Update leaves it alone until timerOn is set.
    if (ShowTimer) timer = TimerValue;
    if (DirectStart) StartCoroutine(DelaySendWithWave());
    // The tutorial enemy is already in the template and does not pass through SendEnimes, so its
    // registration and indicator are set up here.
    if (Tutorial && EC) {
      RegisterWithScheduler(*EC);
      if (OffScreenIndicator::instance) OffScreenIndicator::instance->AddTargets(&EC->gameObject());
    }
    if (!BonusLevel && TreasureBox && OffScreenIndicator::instance)
      OffScreenIndicator::instance->AddTreasureBoxTargets(&TreasureBox->gameObject());
  } catch (const std::exception& e) {
    Log::Error(std::string("starting the level: ") + e.what());
  }
}

void LevelInfo::StartSendingEnemies() { StartCoroutine(DelaySendWithWave()); }
void LevelInfo::SendWithWave() { StartCoroutine(DelaySendWithWave()); }

// With three enemies per wave and the default delays, sends fall at 0, 0.2 and 0.4 seconds. The
// next wave starts at 1.6, as both the last 0.2 and WaveDelay are waited out.
Routine LevelInfo::DelaySendWithWave() {
  // Waves are walked by index: the list is the component's and outlives any one wait.
  for (size_t i = 0; i < EnemiesInformation.size(); ++i) {
    // x only counts the sends; which enemy goes is decided by the wave's own cursor. The bounds
    // are read again after each wait, since the lists may have changed meanwhile.
    for (size_t x = 0; i < EnemiesInformation.size() && x < EnemiesInformation[i].enemiesList.size(); ++x) {
      SendEnimes(int(i));
      co_await WaitForSeconds(WaveInBetweenDelay);
    }
    co_await WaitForSeconds(WaveDelay);
  }
}

void LevelInfo::SendEnimes(int i) {
  if (i < 0 || size_t(i) >= EnemiesInformation.size()) return;
  EnemyWaveClass& wave = EnemiesInformation[size_t(i)];
  int last = int(wave.enemiesList.size()) - 1;
  // An empty wave has last = -1, so a cursor of 0 returns here before the list is indexed.
  if (wave.SendEnemiesCount > last) return;
  EnemyController* enemy = wave.enemiesList[size_t(wave.SendEnemiesCount)];
  // With three enemies the cursor runs 0, 1, 2 and then stays at 2.
  wave.SendEnemiesCount = std::min(wave.SendEnemiesCount + 1, last);
  if (!enemy) return;  // destroyed meanwhile; its slot is spent
  // The cursor stops at the last enemy, so a second wave routine would send that one again:
  // an enemy already out (or dead) stays where it is.
  if (enemy->dead || enemy->gameObject().activeSelf()) return;

  Transform& t = enemy->transform();
  if (Transform* container = EnemyContainer()) t.SetParent(container);
  if (!wave.SpawnPoints.empty()) {
    // Takes the points in turn: with two of them the cursor goes from -1 to 0, 1, 0. A null point
    // still uses up its turn, and the enemy keeps its present place.
    wave.SpawnPointsCount = wave.SpawnPointsCount + 1 >= int(wave.SpawnPoints.size()) ? 0 : wave.SpawnPointsCount + 1;
    if (Transform* point = wave.SpawnPoints[size_t(wave.SpawnPointsCount)])
      t.SetPositionAndRotation(point->position(), point->rotation());
  }
  if (!wave.PickRandomDirection && !wave.GatesDirection.empty()) {
    wave.DirectionPointCount =
        wave.DirectionPointCount + 1 >= int(wave.GatesDirection.size()) ? 0 : wave.DirectionPointCount + 1;
    enemy->Direction = wave.GatesDirection[size_t(wave.DirectionPointCount)];
  }
  // Comes after position and direction are set, so code that runs on activation already finds
  // both.
  enemy->gameObject().SetActive(true);
  RegisterWithScheduler(*enemy);
  if (OffScreenIndicator::instance) OffScreenIndicator::instance->AddTargets(&enemy->gameObject());
  if (EnemyManager::instance) EnemyManager::instance->InitialEnemyRequirementAdjusments(enemy);
}

// Counts deaths, not enemies left, so totalEnemiesToKill alone decides when the level is won.
void LevelInfo::EnemyDeadCheckLevelComplete() {
  ++EnemiesKillCount;
  if (EnemiesKillCount >= totalEnemiesToKill && GameManager::instance) GameManager::instance->LevelComplete(1);
}

void LevelInfo::Update() {
  if (!timerOn) return;
  timer -= Time::deltaTime();
  if (UIManager* ui = UIManager::instance) UIManager::SetText(ui->GamePlayTimerText, TimeInProperFormat(timer));
  if (timer <= 0) {
    // Cleared before the result is reported, so the next frame does not report it again.
    timerOn = false;
    if (GameManager::instance) GameManager::instance->LevelComplete(0);
  }
}

std::string LevelInfo::TimeInProperFormat(float time) {
  // As a duration: rounded to the millisecond, then whole hours, minutes and seconds.
  long long ms = std::llround(double(time) * 1000.0);
  // Milliseconds are cut off, not rounded: 59.9 seconds show as 00:00:59. For 3725.4 seconds s is
  // 3725, which gives 01:02:05.
  long long s = ms / 1000;
  long long h = s / 3600, m = (s / 60) % 60, sec = s % 60;
  char text[48];
  // The sign is written apart from the digits, so -1 becomes "-01"; a plain %02lld would count the
  // sign as one of the two places.
  auto two = [](long long v, char* out) { std::snprintf(out, 16, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v); };
  char hs[16], ms2[16], ss[16];
  two(h, hs);
  two(m, ms2);
  two(sec, ss);
  std::snprintf(text, sizeof text, "%s:%s:%s", hs, ms2, ss);
  return text;
}

}  // namespace wb
