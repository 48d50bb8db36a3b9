// The bow against the real enemy content: an arrow aimed at a standing soldier's head strikes
// the head's receiver, kills at once and counts a head shot worth one coin.

#include <gtest/gtest.h>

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
#include "player/ArrowInfo.h"
#include "player/AutoPlayer.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/StickToGround.h"

using namespace wb;

namespace {

struct HeadShotTest : testing_player::ShootingRange {
  void SetUp() override { OpenRange(Vector3{0, 6.5f, -2.5f}); }
  static Transform* Head(EnemyController& e) {
    for (Transform* t : e.gameObject().GetComponentsInChildren<Transform>())
      if (t->gameObject().CompareTag("Head")) return t;
    return nullptr;
  }
  // Turns the camera so the straight shot flies the solved arc to `target`.
  void AimAt(Vector3 target) {
    Transform& from = *player.launcher->launchPoints[0];
    for (int pass = 0; pass < 4; ++pass) {  // the launch point moves a little with the camera
      auto arc = AutoPlayer::SolveArc(from.position(), target, float(player.bow->ArrowForce), -Physics::gravity.y);
      ASSERT_TRUE(arc);
      Vector3 d = arc->direction;
      player.aim->xClamp = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
      Transform& cam = player.camera->transform();
      cam.SetEulerAngles({cam.eulerAngles().x, std::atan2(d.x, d.z) * Mathf::Rad2Deg, 0});
      rt.Frame();
    }
  }
};

}  // namespace

TEST_F(HeadShotTest, AnArrowAtAStandingSoldiersHeadKillsItAndCountsAHeadShot) {
  EnemyController& soldier = Soldier({1.5f, 0, 9});
  Transform* head = Head(soldier);
  ASSERT_NE(head, nullptr);
  AimAt(head->position());
  GameCurrencyHandler& wallet = *GameCurrencyHandler::instance;
  const int coins = wallet.Coins;
  const int next = player.launcher->arrowListIndexCount;
  ArrowInfo& arrow = *player.launcher->ArrowList[size_t(next)];
  player.bow->ArrowRange = 1;
  player.launcher->Launch();
  for (int i = 0; i < 400 && !soldier.dead; ++i) rt.Frame();

  EXPECT_TRUE(soldier.dead);
  EXPECT_EQ(level->HeadShotCount, 1);
  EXPECT_EQ(level->KillCount, 0) << "a head shot is not a body kill";
  EXPECT_EQ(level->HeadShotCointCount, 1);
  EXPECT_EQ(wallet.Coins, coins + 1);
  EXPECT_EQ(arrow.gameObject().tag, "Un");
  EXPECT_FALSE(arrow.Allow);
  EXPECT_TRUE(arrow.rig->isKinematic());
}
