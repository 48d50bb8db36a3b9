// Enemies striking the gate stand just beyond its top as the archer sees it. Every shipped level
// must let the player look down at the head of an enemy at each of its gate points within the
// level's pitch limits, that head must be within a fresh bow's reach, and a real arrow, shot
// with the view on the head, kills the enemy.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "content/LevelCatalogue.h"
#include "content/PlayerRig.h"
#include "core/WorldScale.h"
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
#include "player/BallisticArc.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

using namespace wb;

namespace {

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

  // Stands the archer where the level puts it (the file is in drawn metres), with the level's
  // pitch limits.
  void Stand(const LevelData& d) {
    player.manager->CurrentPlayerObject->transform().SetPositionAndRotation(
        d.PlayerPosition.position.v() * WorldScale::kPerMetre, Quaternion::Euler(d.PlayerPosition.rotation.v()));
    player.aim->SetXLimit(d.MinMaxX.x, d.MinMaxX.y);
  }
  static Vector3 Head(EnemyController& e) {
    for (Transform* t : e.gameObject().GetComponentsInChildren<Transform>())
      if (t->gameObject().CompareTag("Head")) return t->GetComponent<Collider>()->bounds().center;  // the bone is at the neck
    ADD_FAILURE() << "the soldier has no head";
    return e.transform().position();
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
      EnemyController& soldier = Soldier(p->position.v() * WorldScale::kPerMetre);
      const Vector3 head = Head(soldier);
      const float pitch = LookAt(head);
      EXPECT_GE(pitch, d.MinMaxX.x) << "the head needs more pitch down than the level allows";
      EXPECT_LE(pitch, d.MinMaxX.y);
      EXPECT_TRUE(BallisticArc::Solve(player.launcher->launchPoints[0]->position(), head,
                                      float(player.bow->ArrowForce), -Physics::gravity.y))
          << "out of the bow's reach";

      // A real shot for each distinct stand and point; the levels share most of their geometry.
      Vector3 s = d.PlayerPosition.position.v(), at = p->position.v();  // drawn metres: only compared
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
