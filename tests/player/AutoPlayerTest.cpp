#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "enemies/EnemyController.h"
#include "player/AutoPlayer.h"
#include "player/BallisticArc.h"

using namespace wb;
using namespace wb::test;

namespace {

// Counts the player's arrows striking it.
class Struck : public Component {
  WB_COMPONENT(Struck)
 public:
  int hits = 0;
  void OnCollisionEnter(const Collision& other) override { hits += other.gameObject->CompareTag("Arrow"); }
};

// A stand-in soldier: a controller on the root, a head on top that counts arrows, walking
// towards the gate at `speed`.
class Walker : public Component {
  WB_COMPONENT(Walker)
 public:
  float speed = 0;
  void Update() override { transform().Translate(Vector3{0, 0, -speed * Time::deltaTime()}, Space::World); }
};

struct AutoPlayerTest : PlayerScene {
  Struck* Soldier(Vector3 at, float speed) {
    GameObject* root = GameObject::Create("Soldier");
    root->transform().SetPosition(at);
    root->AddComponent<EnemyController>();
    root->AddComponent<Walker>().speed = speed;
    GameObject* head = GameObject::Create("Head", &root->transform());
    head->tag = "Head";
    head->transform().SetLocalPosition({0, 0.85f, 0});  // a soldier drawn at the world's half scale
    // Solid, as a soldier's head is: the view stops on it and the arrow strikes it.
    head->AddComponent<SphereCollider>().SetRadius(0.08f);
    Rigidbody& body = head->AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return &head->AddComponent<Struck>();
  }
};

}  // namespace

TEST(AutoPlayerArc, TheSolvedArcPassesThroughTheTarget) {
  struct Case {
    Vector3 from, to;
    float speed, g;
  };
  const Case cases[] = {{{0, 7.7f, -1.6f}, {2, 1.7f, 12}, 6, 2.2f},  {{0, 7.7f, -1.6f}, {-4, 1.7f, 3}, 6, 2.2f},
                        {{0, 7.7f, -1.6f}, {6, 1.2f, 40}, 11, 2.2f}, {{0, 2, 0}, {0, 2, 5}, 8, 9.81f},
                        {{0, 0, 0}, {0, 3, 0}, 10, 9.81f},             {{0, 5, 0}, {0, 0, 0}, 6, 9.81f}};
  for (const Case& c : cases) {
    auto arc = BallisticArc::Solve(c.from, c.to, c.speed, c.g);
    ASSERT_TRUE(arc);
    float t = arc->flightTime;
    Vector3 at = c.from + arc->direction * (c.speed * t) + Vector3{0, -0.5f * c.g * t * t, 0};
    EXPECT_LT(Vector3::Distance(at, c.to), 1e-3f) << c.to.x << " " << c.to.y << " " << c.to.z;
    EXPECT_NEAR(arc->direction.magnitude(), 1, 1e-5f);
  }
  EXPECT_FALSE(BallisticArc::Solve({0, 7.7f, 0}, {0, 1.7f, 60}, 6, 2.2f));  // beyond a fresh bow's reach
  EXPECT_FALSE(BallisticArc::Solve({0, 0, 0}, {0, 10, 0}, 5, 9.81f));
}

TEST_F(AutoPlayerTest, TheBotDragsTheCameraOntoHeadsStandingOrWalkingAndShoots) {
  Struck* standing = Soldier({-1.25f, 0, 4.5f}, 0);
  rt.Frame();
  AutoPlayer& bot = AutoPlayer::Get();
  bot.Start();
  for (int i = 0; i < 600 && standing->hits == 0; ++i) rt.Frame();
  EXPECT_GE(standing->hits, 1);
  standing->transform().parent()->gameObject().SetActive(false);  // it falls

  Struck* walking = Soldier({1.5f, 0, 8}, 0.5f);
  for (int i = 0; i < 900 && walking->hits == 0; ++i) rt.Frame();
  EXPECT_GE(walking->hits, 1);
  EXPECT_LE(bot.shots(), 6);
}

TEST_F(AutoPlayerTest, AScriptsAimHoldsTheFingerOnTargetUntilTheScriptLiftsIt) {
  Struck* head = Soldier({1, 0, 5.5f}, 0);
  rt.Frames(100);  // past the first reload
  AutoPlayer::Get().AimAt(head->transform().position());
  Run(2);
  EXPECT_TRUE(InputService::Get().pointer().held);
  EXPECT_EQ(head->hits, 0);
  InputService::Get().script().PointerUp();
  Run(5);
  EXPECT_EQ(head->hits, 1);
  EXPECT_EQ(AutoPlayer::Get().shots(), 0) << "the script shot, not the bot";
}

TEST_F(AutoPlayerTest, ATypicalPlayerMissesADistantHeadSometimesAndHitsItOtherTimes) {
  Struck* head = Soldier({0.8f, 0, 6}, 0);
  rt.Frame();
  // The archer stands where play puts it, on the walkway, not on the menu's high view.
  parts.manager->PlayerParent->SetLocalPosition(parts.manager->PlayerParentFinalPosition->localPosition());
  rt.Frame();
  AutoPlayer& bot = AutoPlayer::Get();
  bot.Start(PlayerSkill::Typical(), 11);
  // A head that is struck stays up, so every shot is one more try at the same target. One in ten
  // or so lands, so forty tries: twelve left a clang build without a hit.
  for (int i = 0; i < 60 * 150 && bot.shots() < 40; ++i) rt.Frame();
  Run(3);  // the last arrows land
  ASSERT_GE(bot.shots(), 30);
  EXPECT_GT(head->hits, 0) << "a typical player hits a head at 6 m now and then";
  EXPECT_LT(head->hits, bot.shots()) << "... but not with every shot";
}

TEST(PlayerSkillTest, TheNamedSkillsAreThePerfectTheTypicalAndTheIdlePlayer) {
  ASSERT_TRUE(PlayerSkill::Named("perfect"));
  EXPECT_EQ(PlayerSkill::Named("perfect")->aimErrorMetres, 0);
  EXPECT_EQ(PlayerSkill::Named("perfect")->reactionSeconds, 0);
  ASSERT_TRUE(PlayerSkill::Named("typical"));
  EXPECT_GT(PlayerSkill::Named("typical")->aimErrorPerMetre, 0);
  EXPECT_FALSE(PlayerSkill::Named("idle")->shoots);
  EXPECT_FALSE(PlayerSkill::Named("pro"));
  EXPECT_FALSE(PlayerSkill::Named(""));
}
