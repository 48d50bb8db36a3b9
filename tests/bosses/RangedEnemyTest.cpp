// Enemies that fight from a distance: where they stop, what reaches the gate, and how often.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bosses/RangedAttack.h"
#include "bosses/RangedWorld.h"
#include "content/enemies/EnemyWeapons.h"

namespace wb {
namespace {

struct Ranged {
  int kind;
  float damage;            // gate life per hit
  float minGap, maxGap;    // seconds between two hits, on average
};
// The gaps are averages over a run, which is why the dragon fits one range: two fireballs every 2
// s come to about one hit per second, inside 0.5 to 1.5.
const Ranged kRanged[] = {
    {EnemyType::MercenaryArcherWithOnlyBow, EnemyWeapons::kArrowDamage, 1.9f, 2.1f},
    {EnemyType::EnemySpearThrower, EnemyWeapons::kSpearDamage, 1.4f, 1.6f},
    {EnemyType::EnemyBuffaloTheDestoryerThatShootBallista, EnemyWeapons::kBoltDamage, 2.4f, 2.6f},
    {EnemyType::BuffaloBossTheDestoryerThatShootBallista, EnemyWeapons::kBoltDamage, 2.4f, 2.6f},
    {EnemyType::SpiderBossThatShoot, EnemyWeapons::kWebBallDamage, 1.4f, 1.6f},
    {EnemyType::EnemySpiderThatLayEggsBoss, EnemyWeapons::kWebBallDamage, 1.4f, 1.6f},
    {EnemyType::EnemyTheDragonBoss, EnemyWeapons::kFireballDamage, 0.5f, 1.5f},  // pairs, 2 s apart
    {EnemyType::EnemyCatapult, EnemyWeapons::kStoneDamage, 8, 12},
};

// Found by GoogleTest through its name, so a failure shows the kind and not the raw bytes of the
// struct.
void PrintTo(const Ranged& r, std::ostream* os) { *os << "kind " << r.kind; }

struct RangedEnemy : RangedWorld, ::testing::WithParamInterface<Ranged> {};

TEST_P(RangedEnemy, StopsShortOfItsWaypointOutsideTheGateAreaAndWearsTheGateDownUntilTheLevelEnds) {
  const Ranged r = GetParam();
  EnemyController& e = SendRanged(r.kind, waypoint->position().z + 8);
  const std::string name = e.gameObject().name;
  float walked = Until([&] { return e.gameObject().name.find("Locked") != std::string::npos; }, 60);
  ASSERT_NE(e.gameObject().name.find("Locked"), std::string::npos) << "never locked in " << walked << " s";
  EXPECT_TRUE(e.dontmove);
  float stopped = RangedAttack::FlatDistance(e.transform(), *waypoint);
  // The allowed stop is 2 to 5 units from the waypoint, with 0.05 of slack for the last step.
  EXPECT_GE(stopped, 2 - 0.05f);
  EXPECT_LE(stopped, 5.0f);
  // The near side of the body counts, not its centre. An enemy stopping 2 units before the
  // waypoint at z = 3.5 stands at 5.5, which leaves room for a radius below 2.5.
  float front = e.transform().position().z - e.CC->radius();
  EXPECT_GT(front, kAreaEdge) << "its body reached the gate area";

  std::vector<float> hits;
  float last = gate->life;
  // Thirty seconds, looked at frame by frame so that each loss of life is compared on its own. Two
  // hits in the same frame would fail the damage check.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    rt.Frame();
    if (gate->life < last - 1e-5f) {
      EXPECT_NEAR(last - gate->life, r.damage, 1e-4f) << "hit " << hits.size();
      hits.push_back(float(frame) / 60);
      last = gate->life;
    }
  }
  ASSERT_GE(hits.size(), 2u) << "it hurt the gate " << hits.size() << " times in 30 s";
  // N hits have N - 1 gaps between them: hits at 4, 6 and 8 s give (8 - 4) / 2 = 2 s.
  float gap = (hits.back() - hits.front()) / float(hits.size() - 1);
  EXPECT_GE(gap, r.minGap);
  EXPECT_LE(gap, r.maxGap);
  EXPECT_FALSE(gate->End);
  // An enemy fighting from a distance never counts as having arrived at the gate.
  EXPECT_TRUE(gate->myenemyList.empty());

  gm->SetLevelCompleteState();
  // Read right after the win, so projectiles still in the air must do no damage either.
  float atEnd = gate->life;
  Seconds(8);
  EXPECT_EQ(gate->life, atEnd) << "a shot landed after the level was won";
}

// The names have to be unique, so a kind may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Kinds, RangedEnemy, ::testing::ValuesIn(kRanged),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

}  // namespace
}  // namespace wb
