/*
 * Plays the battlefield objects (chests, coin targets, a trap, companions, the princess tower)
 * inside the real gameplay scene. A test fills a LevelData, Start builds it into a played level,
 * and Made finds the resulting components. Arrows are not shot: the tests place bare ones and pass
 * them straight to OnTriggerEnter or CollisionEffect, then step time and read the coin balance,
 * the kill counts and the game state. Start has to run before Made or any use of the level, which
 * is null until then.
 */
#include <gtest/gtest.h>

#include "battlefield/CompanionController.h"
#include "battlefield/CompanionDamage.h"
#include "battlefield/GateInfo.h"
#include "battlefield/HitableObjectEarnCoins.h"
#include "battlefield/PrincessGateAreaDetector.h"
#include "battlefield/TrapOfGravity.h"
#include "battlefield/TreasureInfo.h"
#include "bosses/PrincessController.h"
#include "content/BattlefieldObjectsBuilder.h"
#include "core/WorldScale.h"
#include "core/WorldScale.h"
#include "core/GameCurrencyHandler.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "fixtures/GameScene.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/ArrowInfo.h"

namespace wb {
namespace {

// The real gameplay scene at a level, in play, with the battlefield objects of `d` added to it.
struct Battlefield : test::GameSceneTest {
  LevelInfo* level = nullptr;

  // The objects are built after the level is loaded but before GameStart, and the one frame
  // afterwards lets their first-frame work happen, such as a chest registering with the level. A
  // failed assert in here leaves only Start, so the calling test would carry on.
  void Start(int levelNumber, const LevelData& d = {}) {
    level = Play(levelNumber);
    ASSERT_NE(level, nullptr);
    BattlefieldObjectsBuilder::Build(d, *level, {});
    Gm().GameStart();
    rt.Frame();
  }
  template <class T>
  std::vector<T*> Made() {
    // Inactive children are included. Callers depend on the order too: the coin target test pairs
    // result i with case i.
    std::vector<T*> out;
    for (T* c : level->gameObject().GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }
  int Coins() { return GameCurrencyHandler::instance->Coins; }
  // The arrow has a body and a collider but no flight; a test hands it to the object under test
  // itself. The tag tells the player's arrow from an enemy's.
  static ArrowInfo& Arrow(Vector3 at, const char* tag = "Arrow") {
    GameObject* go = GameObject::Create("Arrow");
    go->tag = tag;
    go->transform().SetPosition(at);
    ArrowInfo& a = go->AddComponent<ArrowInfo>();
    a.rig = &go->AddComponent<Rigidbody>();
    a.col = &go->AddComponent<BoxCollider>();
    return a;
  }
  EnemyController& StandingSoldier(Vector3 at) {
    EnemyType t;
    t.enemyType = EnemyType::Type(1);
    EnemyController* e = EnemyManager::instance->GetEnemyPrefab(t);
    // Switched off while it is re-parented and placed, so that it becomes active at its final
    // position. With dontmove set it then stays where the test put it.
    e->gameObject().SetActive(false);
    e->transform().SetParent(&EnemyManager::instance->transform());
    e->transform().SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    e->gameObject().SetActive(true);
    e->dontmove = true;
    return *e;
  }
};

// A quarter of 24 is 6, and 6 x 1.5 is 9.
TEST_F(Battlefield, AChestPaysAQuarterOfTheLevelRewardTimesTheChestFactorOnce) {
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(24, 1), 6);
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(24, 1.5f), 9);
  EXPECT_EQ(TreasureInfo::TreasureCoinsFor(30, 1.2f), 9) << "7.5 x 1.2 is 9, whatever float makes of 1.2";
  // Each pass loads level 5 anew, and Made searches only under the new level. The balance is read
  // again in each pass, so coins left from the pass before do not matter.
  for (float factor : {1.0f, 1.2f, 2.0f}) {
    SCOPED_TRACE(factor);
    store.SetFloat("ChestUpgrade", factor);
    LevelData d;
    d.chests.push_back({{0, 0, 15}, {0, 180, 0}});
    Start(5, d);
    TreasureInfo* chest = Made<TreasureInfo>().front();
    EXPECT_EQ(level->TreasureBox.get(), chest) << "a level chest registers on its first frame";
    int before = Coins();
    // Fractions round up: 24 x 0.25 x 1.2 is 7.2, which pays 8, while factors 1 and 2 pay 6 and
    // 12. The 1e-4 keeps a whole result from being pushed up by float error: 7.5 times the float
    // 1.2 is slightly above 9 and would otherwise become 10.
    int expected = int(std::ceil(24 * 0.25 * double(factor) - 1e-4));
    chest->OnTriggerEnter(*Arrow(chest->transform().position(), "EnemyArrow").col);  // an enemy's arrow opens it too
    EXPECT_TRUE(chest->stop);
    EXPECT_EQ(Gm().TreasureCoins, expected);
    EXPECT_EQ(Coins(), before + expected);
    EXPECT_EQ(chest->TreasureAnimator->GetInteger("Play"), 1);
    chest->GiveTrasuresCoins(nullptr);
    EXPECT_EQ(Coins(), before + expected) << "an opened chest pays nothing more";
    // The coins fly to the counter, which counts up to the new balance.
    Seconds(0.5f);
    // The balance itself was paid at once, as checked above; only the displayed number lags
    // behind, so halfway through it must still be short of the total.
    int shown = std::stoi(TextOf(Ui().GameplayCoinText));
    EXPECT_GE(shown, before);
    EXPECT_LT(shown, before + expected);
    Seconds(1);
    EXPECT_EQ(TextOf(Ui().GameplayCoinText), std::to_string(before + expected));
  }
}

TEST_F(Battlefield, ACoinTargetPaysTwoToTenByTheHeightOfTheArrowFromTheBullsEye) {
  // Offsets from the bull's eye in metres. Only the height counts: half a metre to the side still
  // pays 10, and so does no offset at all. A height of 0.3 pays 4 above or below the centre, and
  // 0.39 already drops to 2.
  const struct {
    float up, side;
    int coins;
  } cases[] = {{0, 0, 10}, {0, 0.5f, 10}, {0.3f, 0, 4}, {-0.3f, 0.2f, 4}, {0.5f, 0, 2}, {0.39f, 0, 2}};
  LevelData d;
  // Four metres apart, at x = -10, -6, -2, 2, 6 and 10, so each target has its own arrow.
  for (size_t i = 0; i < std::size(cases); ++i) d.coinTargets.push_back({{float(i) * 4 - 10, 3, 20}});
  Start(3, d);
  std::vector<HitableObjectEarnCoins*> targets = Made<HitableObjectEarnCoins>();
  ASSERT_EQ(targets.size(), std::size(cases));
  int total = 0, before = Coins();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    HitableObjectEarnCoins& t = *targets[i];
    Vector3 spot = t.PerfectHitSpot->position();
    ArrowInfo& arrow = Arrow(spot + Vector3{cases[i].side, cases[i].up, -0.1f} * WorldScale::kPerMetre);  // the target is drawn in metres
    t.OnTriggerEnter(*arrow.col);
    EXPECT_EQ(t.coins, cases[i].coins);
    EXPECT_EQ(arrow.transform().parent(), &t.transform());
    // The arrow was created 0.1 m off the spot in z, so a local z of zero shows that the hit moved
    // it.
    EXPECT_NEAR(arrow.transform().localPosition().z, 0, 1e-5f) << "pushed onto the face";
    EXPECT_FALSE(t.collider_->isTrigger());
    for (auto& ring : t.rig) EXPECT_FALSE(ring->isKinematic());
    total += cases[i].coins;
    // This one is dead on the bull's eye, so a target that scored again would show 10 coins in the
    // cases that paid 4 or 2.
    t.OnTriggerEnter(*Arrow(spot).col);
    EXPECT_EQ(t.coins, cases[i].coins) << "a second arrow changes nothing";
  }
  // The six cases add up to 10 + 10 + 4 + 4 + 2 + 2 = 32. The second arrows must have added
  // nothing to the balance either.
  EXPECT_EQ(Coins(), before + total);
  Seconds(1.5f);
  EXPECT_FALSE(targets[0]->Mesh_->enabled());
}

TEST_F(Battlefield, AShotTrapKillsTheSoldiersUnderItAndOnlyThem) {
  LevelData d;
  d.traps.push_back({{-20, 0, 20}, 0, 5, 6, "logs"});  // off the level's roads: its own soldiers keep away
  Start(3, d);
  TrapOfGravity* trap = Made<TrapOfGravity>().front();
  const float k = WorldScale::kPerMetre;  // the trap at (-20, 0, 20) drawn metres
  // Positions in metres are multiplied by k to get world units. The second soldier is 0.3 m and
  // 0.5 m off the trap's centre and must still be hit; the third stands 12 m to the side and must
  // survive.
  EnemyController& under = StandingSoldier(Vector3{-20, 0, 20} * k);
  EnemyController& beside = StandingSoldier(Vector3{-20.3f, 0, 20.5f} * k);
  EnemyController& away = StandingSoldier(Vector3{-8, 0, 20} * k);
  int kills = level->KillCount;
  rt.Frame();
  trap->OnTriggerEnter(*Arrow(trap->transform().position()).col);
  ArrowInfo& second = Arrow(trap->transform().position());
  trap->OnTriggerEnter(*second.col);  // a second arrow the same frame springs nothing more
  second.gameObject().SetActive(false);  // nor, lying there, heads the falling soldiers
  EXPECT_TRUE(trap->stop);
  // The pieces are released in the trigger call itself, before another frame has run.
  for (auto& piece : trap->rigidbodies) EXPECT_FALSE(piece->isKinematic());
  Seconds(5);  // the load falls in the game's own gravity
  EXPECT_TRUE(under.dead);
  EXPECT_TRUE(beside.dead);
  EXPECT_FALSE(away.dead);
  // Exactly two more: the soldiers under the load count as kills, each once.
  EXPECT_EQ(level->KillCount, kills + 2);
  Seconds(4);
  // The Ref itself is tested here, not the body's state: it reads false once the Rigidbody is
  // gone.
  for (auto& piece : trap->rigidbodies) EXPECT_FALSE(piece) << "the pieces shrink away without their physics";
}

TEST_F(Battlefield, AShotCompanionCollapsesWithTheArrowInItAndNothingElseChanges) {
  LevelData d;
  d.companions.push_back({{3, 0, 10}, {0, 200, 0}});
  d.companions.push_back({{-3, 0, 10}, {0, 160, 0}});
  Start(3, d);
  std::vector<CompanionController*> friends = Made<CompanionController>();
  ASSERT_EQ(friends.size(), 2u);
  CompanionController& hit = *friends[0];
  ASSERT_FALSE(hit.rigidID.empty());
  // The bodies are held until the companion is hit; a loose one here would mean it collapses
  // without being shot.
  for (auto& body : hit.rigidID) EXPECT_TRUE(body->isKinematic());
  int coins = Coins(), kills = level->KillCount, counted = level->EnemiesKillCount;

  // The hit goes to body 1 while the fall is measured on body 0, so the whole figure has to give
  // way and not just the part that was struck.
  CompanionDamage* part = hit.rigidID[1]->GetComponent<CompanionDamage>();
  ASSERT_NE(part, nullptr);
  ArrowInfo& arrow = Arrow(part->transform().position());
  part->CollisionEffect(&arrow.gameObject());
  EXPECT_TRUE(hit.IsDead);
  EXPECT_EQ(arrow.transform().parent(), &part->transform());
  Transform& hips = hit.rigidID[0]->transform();
  float standing = hips.position().y;
  // Death and the sticking arrow are checked straight after the hit. The removed Animator and the
  // freed bodies are checked one frame later.
  rt.Frame();
  EXPECT_EQ(hit.GetComponentInChildren<Animator>(true), nullptr);
  for (auto& body : hit.rigidID) EXPECT_FALSE(body->isKinematic());
  ArrowInfo& second = Arrow(part->transform().position());
  part->CollisionEffect(&second.gameObject());
  EXPECT_EQ(second.transform().parent(), &part->transform()) << "a second arrow still sticks";

  CompanionController& other = *friends[1];
  // The arrow lies at the origin, but CollisionEffect is called directly, so distance plays no
  // part and only the tag can make the difference.
  other.rigidID[0]->GetComponent<CompanionDamage>()->CollisionEffect(&Arrow({}, "EnemyArrow").gameObject());
  EXPECT_FALSE(other.IsDead) << "enemy projectiles do not harm a companion";
  Seconds(2);
  EXPECT_LT(hips.position().y, standing - 0.4f * WorldScale::kPerMetre) << "it has collapsed";
  // Hitting a companion neither pays nor costs coins, adds to neither kill count, and does not end
  // the game.
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(level->KillCount, kills);
  EXPECT_EQ(level->EnemiesKillCount, counted);
  EXPECT_TRUE(Gm().IsGamePlayState());
}

// The shipped princess levels: the first of them in the catalogue.
int PrincessLevelNumber(test::GameScene& game) {
  // Each step really plays level n, so the search replaces the loaded level as it goes. Callers
  // therefore Start the number they get back. A result of 0 means that none of levels 1 to 40 has
  // a princess tower, and the tests assert against it.
  for (int n = 1; n <= 40; ++n) {
    LevelInfo* l = game.Play(n);
    if (l && l->gateAreaDetector && l->gateAreaDetector->PrincessTowerLevel()) return n;
  }
  return 0;
}

TEST_F(Battlefield, APrincessTowerLosesASegmentAtATimeAndThePrincessFallsAtZeroLife) {
  int n = PrincessLevelNumber(*this);
  ASSERT_GT(n, 0);
  Start(n);
  auto* tower = dynamic_cast<PrincessGateAreaDetector*>(level->gateAreaDetector.get());
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->TotalTowerHeight, 6) << "a template height of 0 still gives 4 middle segments";
  EXPECT_EQ(level->gameObject().GetComponentsInChildren<PrincessController>(true).size(), 1u)
      << "the segments are copied without what stands on them";
  EXPECT_FALSE(level->gatesinfo->ThirdParts[0]->GetComponent<MeshRenderer>()->enabled()) << "the gate is hidden";
  PrincessController& princess = *tower->princesscontroller;
  EXPECT_EQ(princess.animator->GetInteger("State"), PrincessController::kIdle);

  const float full = tower->TotalLife;
  // Full life times 0.2 leaves 80 %, and 7 x 0.8 = 5.6 rounds down to 5. The middle segments go
  // from 4 to 3.
  tower->HitOnDoor(full * 0.2f, nullptr);  // 80 %: 7 x 0.8 allows 5 of 6
  EXPECT_EQ(tower->CurrentTowerHeight, 5);
  EXPECT_EQ(tower->midtowerlist.size(), 3u);
  // 7 x 0.45 = 3.15 gives 3. The height takes that value at once, while midtowerlist loses a
  // single entry, from 3 to 2, so the two numbers need not move together.
  tower->HitOnDoor(full * 0.35f, nullptr);  // 45 %: 3 allowed, but one segment falls per hit
  EXPECT_EQ(tower->CurrentTowerHeight, 3);
  EXPECT_EQ(tower->midtowerlist.size(), 2u);
  // Her height is read half a second after the last segment went, so the comparison below measures
  // the final fall.
  Seconds(0.5f);
  float standing = princess.transform().position().y;
  // The order from here on is fixed: she is re-parented to TowerParent within the hit, is on the
  // ground half a second later, shows the death state by one second, and the game is over a second
  // after that.
  tower->HitOnDoor(tower->life, nullptr);  // exactly zero
  EXPECT_EQ(tower->CurrentTowerHeight, 0);
  EXPECT_EQ(princess.transform().parent(), tower->TowerParent.get());
  Seconds(0.5f);
  EXPECT_NEAR(princess.transform().position().y, tower->PrincessPositionOnGround->position().y, 1e-3f);
  EXPECT_LT(princess.transform().position().y, standing);
  Seconds(0.5f);
  EXPECT_EQ(princess.animator->GetInteger("State"), PrincessController::kDeath) << "she dies as the gate bursts";
  Seconds(1);
  EXPECT_TRUE(Gm().IsGameOverState());
}

TEST_F(Battlefield, AWonPrincessLevelFliesTheCameraToHerAndPaysHerTreasure) {
  int n = PrincessLevelNumber(*this);
  ASSERT_GT(n, 0);
  Start(n);
  auto* tower = dynamic_cast<PrincessGateAreaDetector*>(level->gateAreaDetector.get());
  ASSERT_NE(tower, nullptr);
  PrincessController& princess = *tower->princesscontroller;
  ASSERT_TRUE(princess.treasure);
  EXPECT_TRUE(princess.treasure->IamPricessTreasure);
  EXPECT_NE(level->TreasureBox.get(), princess.treasure.get()) << "her treasure is not the level's chest";
  int before = Coins();
  Gm().LevelComplete(0);
  Seconds(1.5f);
  int state = princess.animator->GetInteger("State");
  // Either victory animation is accepted, so the test does not depend on which one is picked.
  EXPECT_TRUE(state == PrincessController::kVictoryA || state == PrincessController::kVictoryB) << state;
  EXPECT_EQ(Gm().cam->transform().parent(), &princess.transform());
  EXPECT_TRUE(princess.treasure->stop);
  EXPECT_EQ(princess.treasure->transform().parent(), &princess.transform());
  EXPECT_GT(Gm().TreasureCoins, 0);
  // A lower bound only: winning may add other coins to the balance besides her treasure.
  EXPECT_GE(Coins(), before + Gm().TreasureCoins);
}

}  // namespace
}  // namespace wb
