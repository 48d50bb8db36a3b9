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
  void SetUp() override { OpenRange(Vector3{0, 3.25f, -1.25f}); }  // the levels' stand
  static Transform* Head(EnemyController& e) {
    // Takes the first child tagged as a head. The result is null when there is none, so the caller
    // checks it before use.
    for (Transform* t : e.gameObject().GetComponentsInChildren<Transform>())
      if (t->gameObject().CompareTag("Head")) return t;
    return nullptr;
  }
};

}  // namespace

TEST_F(HeadShotTest, AnArrowAtAStandingSoldiersHeadKillsItAndCountsAHeadShot) {
  EnemyController& soldier = Soldier({0.75f, 0, 4.5f});
  Transform* head = Head(soldier);
  ASSERT_NE(head, nullptr);
  LookAt(head->GetComponent<Collider>()->bounds().center);  // the bone is at the neck
  GameCurrencyHandler& wallet = *GameCurrencyHandler::instance;
  const int coins = wallet.Coins;
  // The index is read before Launch, which moves it on. Read afterwards, it would name the next
  // arrow rather than the one in flight.
  const int next = player.launcher->arrowListIndexCount;
  ArrowInfo& arrow = *player.launcher->ArrowList[size_t(next)];
  // A single arrow flies straight along the view; further arrows could spread and blur the counts
  // checked below.
  player.bow->ArrowRange = 1;
  player.launcher->Launch();
  // Stops at the kill, or after 400 frames, so that a miss fails the checks instead of looping for
  // ever.
  for (int i = 0; i < 400 && !soldier.dead; ++i) rt.Frame();

  EXPECT_TRUE(soldier.dead);
  EXPECT_EQ(level->HeadShotCount, 1);
  EXPECT_EQ(level->KillCount, 0) << "a head shot is not a body kill";
  EXPECT_EQ(level->HeadShotCointCount, 1);
  // Compared with the coins held before the shot, so the starting balance does not matter.
  EXPECT_EQ(wallet.Coins, coins + 1);
  // The arrow is spent after its hit: it has lost the tag by which arrows are recognised, it no
  // longer flies and physics no longer moves it.
  EXPECT_EQ(arrow.gameObject().tag, "Un");
  EXPECT_FALSE(arrow.Allow);
  EXPECT_TRUE(arrow.rig->isKinematic());
}
