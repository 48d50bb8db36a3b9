// Enemies striking the gate stand right under the archer's stand. Every shipped level must let
// the player pitch down far enough to hit the head of an enemy at each of its gate points: the
// solved arc from the launch point at the fresh-install arrow speed lies within the level's pitch
// limits, and a real arrow, aimed through the clamped camera, kills the enemy.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "content/LevelCatalogue.h"
#include "content/PlayerRig.h"
#include "player/ShootingRange.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Storage.h"
#include "platform/Ui.h"
#include "player/AutoPlayer.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

using namespace wb;

namespace {

float PitchUp(Vector3 d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg; }

std::vector<LevelData> ShippedLevels() {
  LevelCatalogue cat = LevelCatalogue::Load(LevelCatalogue::DefaultDirectory());
  std::vector<LevelData> levels = cat.Levels;
  levels.insert(levels.end(), cat.BonusLevel.begin(), cat.BonusLevel.end());
  levels.push_back(cat.ReserveLevel);
  return levels;
}

// The points a level's waves walk to.
std::set<std::string> GatePoints(const LevelData& d) {
  std::set<std::string> names;
  for (const LevelWave& w : d.EnemiesInformation) names.insert(w.GatesDirection.begin(), w.GatesDirection.end());
  return names;
}

struct GateReachTest : testing_player::ShootingRange {
  void SetUp() override { OpenRange(); }

  // Stands the archer where the level puts it, with the level's pitch limits.
  void Stand(const LevelData& d) {
    player.manager->CurrentPlayerObject->transform().SetPositionAndRotation(
        d.PlayerPosition.position.v(), Quaternion::Euler(d.PlayerPosition.rotation.v()));
    player.aim->SetXLimit(d.MinMaxX.x, d.MinMaxX.y);
  }
  static Vector3 Head(EnemyController& e) {
    for (Transform* t : e.gameObject().GetComponentsInChildren<Transform>())
      if (t->gameObject().CompareTag("Head")) return t->position();
    ADD_FAILURE() << "the soldier has no head";
    return e.transform().position();
  }
  // Turns the camera towards the solved arc to `target` as a player's drag would: the camera
  // clamps the pitch to its limits. Returns the pitch the arc asked for, degrees up.
  float AimAt(Vector3 target) {
    Transform& from = *player.launcher->launchPoints[0];
    float wanted = 0;
    for (int pass = 0; pass < 4; ++pass) {  // the launch point moves a little with the camera
      auto arc = AutoPlayer::SolveArc(from.position(), target, float(player.bow->ArrowForce), -Physics::gravity.y);
      if (!arc) {
        ADD_FAILURE() << "out of the bow's reach";
        return 0;
      }
      Vector3 d = arc->direction;
      wanted = PitchUp(d);
      player.aim->xClamp = wanted;
      Transform& cam = player.camera->transform();
      cam.SetEulerAngles({cam.eulerAngles().x, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0});
      rt.Frame();
    }
    return wanted;
  }
};

}  // namespace

TEST_F(GateReachTest, EveryGatePointOfEveryLevelIsWithinThePitchLimitsAndAnArrowThereKills) {
  std::set<std::tuple<float, float, float, float, float>> shot;  // stand and point already shot at
  int cases = 0;
  for (const LevelData& d : ShippedLevels()) {
    for (const std::string& name : GatePoints(d)) {
      const LevelPoint* p = nullptr;
      for (const LevelPoint& q : d.points)
        if (q.name == name) p = &q;
      ASSERT_NE(p, nullptr) << d.name << ": " << name;
      SCOPED_TRACE(d.name + ": " + name);
      ++cases;
      Stand(d);
      EnemyController& soldier = Soldier(p->position.v());
      const float pitch = AimAt(Head(soldier));
      EXPECT_GE(pitch, d.MinMaxX.x) << "the head needs more pitch down than the level allows";
      EXPECT_LE(pitch, d.MinMaxX.y);

      // A real shot for each distinct stand and point; the levels share most of their geometry.
      Vector3 s = d.PlayerPosition.position.v(), at = p->position.v();
      if (shot.insert({s.y, s.z - at.z, std::abs(s.x - at.x), d.MinMaxX.x, d.PlayerPosition.rotation.v().x}).second) {
        player.bow->ArrowRange = 1;
        player.launcher->Launch();
        for (int i = 0; i < 400 && !soldier.dead; ++i) rt.Frame();
        EXPECT_TRUE(soldier.dead) << "an arrow aimed at the head missed (pitch " << pitch << ")";
        rt.Frames(100);  // the next reload
      }
      if (!soldier.dead) Destroy(&soldier.gameObject());
      rt.Frame();
    }
  }
  EXPECT_GT(cases, 0);
}
