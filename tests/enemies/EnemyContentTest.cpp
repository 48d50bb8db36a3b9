// The enemy templates: every kind can be made, has the body its code expects, looks like
// itself, and its attack clip strikes the gate as often as the level balance counts on.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EnemyWorld.h"
#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemyCatapultController.h"
#include "bosses/EnemySpearThrowerControlller.h"
#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/EnemySpiderThatShootController.h"
#include "bosses/EnemyTheDragonBoss.h"
#include "bosses/EnemyThiefController.h"
#include "enemies/AnimatorController.h"
#include "enemies/ShieldHandler.h"
#include "platform/Animation.h"
#include "platform/Effects.h"

namespace wb {
namespace {

// The class code looks up on each kind, as the rule book's kind table names it.
bool HasLookedUpClass(EnemyController& e) {
  switch (e.MyType.enemyType) {
    case EnemyType::MercenaryArcherWithOnlyBow: return e.GetComponent<EnemyArcherController>();
    case EnemyType::SpiderBossThatShoot: return e.GetComponent<EnemySpiderThatShootController>();
    case EnemyType::EnemyThiefThatPlaceBomb: return e.GetComponent<EnemyThiefController>();
    case EnemyType::EnemySpearThrower: return e.GetComponent<EnemySpearThrowerControlller>();
    case EnemyType::BuffaloBossTheDestoryerThatShootBallista:
    case EnemyType::EnemyBuffaloTheDestoryerThatShootBallista:
      return e.GetComponent<BuffaloBossTheDestoryerThatShootBallista>();
    case EnemyType::EnemyCatapult: return e.GetComponent<EnemyCatapultController>();
    case EnemyType::EnemyTheDragonBoss: return e.GetComponent<EnemyTheDragonBoss>();
    case EnemyType::EnemySpiderThatLayEggsBoss: return e.GetComponent<EnemySpiderThatLayEggsBossController>();
    default: return true;
  }
}

// What a model looks like: its primitives and their colours, as a sorted list.
std::vector<std::tuple<int, int, int, int>> LookOf(GameObject& root) {
  std::vector<std::tuple<int, int, int, int>> look;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    Color c = r->material.color;
    look.emplace_back(int(r->mesh.type), int(c.r * 255), int(c.g * 255), int(c.b * 255));
  }
  std::sort(look.begin(), look.end());
  return look;
}

float Extent(GameObject& root) {
  Bounds all;
  bool first = true;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
    Bounds b = r->bounds();
    if (first) all = b, first = false;
    all.Encapsulate(b.min());
    all.Encapsulate(b.max());
  }
  Vector3 size = all.size();
  return std::max({size.x, size.y, size.z});
}

using EnemyContent = EnemyWorld;

TEST_F(EnemyContent, EveryKindIsMadeWithTheBodyItsCodeExpects) {
  std::map<std::vector<std::tuple<int, int, int, int>>, int> looks;
  float biggestSoldier = 0, smallestBoss = 1e9f;
  for (int kind = 0; kind < EnemyType::kKinds; ++kind) {
    bool byIndex = EnemyManager::Kind(EnemyType::Type(kind)).pick == EnemyManager::Pick::Index;
    for (int index = 0; index < (byIndex ? EnemyTemplates::kBossTemplates : 1); ++index) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " template " + std::to_string(index));
      EnemyController& e = Send(kind, {float(kind) * 6, 0, 30}, false, index);
      GameObject& root = e.gameObject();
      EXPECT_EQ(root.tag, "Enemy");
      EXPECT_EQ(e.MyType.enemyType, kind);
      EXPECT_EQ(e.enemytype.enemyType, kind);
      EXPECT_TRUE(HasLookedUpClass(e));
      ASSERT_TRUE(e.CC && e.rig && e.AS && e.AC && e.AC->animator);
      EXPECT_TRUE(e.ApplyGravity && e.RayCastTransform);

      // The ragdoll: kinematic parts while alive, most joined to the part above, each with its receiver.
      EXPECT_GE(e.rigidID.size(), 6u);
      EXPECT_GE(e.characterJointID.size(), e.rigidID.size() / 2);
      int heads = 0;
      for (Rigidbody* part : e.rigidID) {
        EXPECT_TRUE(part->isKinematic());
        if (kind == EnemyType::SpartanWithShieldThatDeflectsArrows && &part->transform() == e.Shield.get()) continue;
        EnemyDemage* d = part->GetComponent<EnemyDemage>();
        ASSERT_NE(d, nullptr) << part->gameObject().name;
        EXPECT_EQ(d->EC.get(), &e);
        heads += d->Head;
        EXPECT_EQ(d->Head, part->gameObject().CompareTag("Head"));
      }
      EXPECT_EQ(heads, 1);
      EXPECT_EQ(e.MyBloodList.size(), 3u);

      // Shield bearers wear their shield down; the spartan's shield catches arrows and takes no damage.
      if (e.AmIUsingShield) {
        ASSERT_TRUE(e.Shield);
        ASSERT_NE(ShieldPart(e), nullptr);
        EXPECT_TRUE(ShieldPart(e)->Shield);
      }
      if (kind == EnemyType::SpartanWithShieldThatDeflectsArrows) {
        ASSERT_TRUE(e.Shield);
        EXPECT_EQ(ShieldPart(e), nullptr);
        EXPECT_NE(e.Shield->GetComponent<ShieldHandler>(), nullptr);
      }

      auto [it, fresh] = looks.emplace(LookOf(root), kind);
      EXPECT_TRUE(fresh || it->second == kind) << "looks like kind " << it->second;
      float extent = Extent(root);
      if (e.AmIBoss()) smallestBoss = std::min(smallestBoss, extent);
      else if (EnemyManager::EnemyThatCanDieDirectFromExplosion(&e)) biggestSoldier = std::max(biggestSoldier, extent);
    }
  }
  EXPECT_GT(smallestBoss, 1.3f * biggestSoldier) << "bosses stand out from the soldiers";
}

TEST_F(EnemyContent, AttackClipsStrikeTheGateOnceASecond) {
  struct Row { int kind; int strikes; } rows[] = {
      {0, 3}, {1, 3}, {2, 3}, {4, 3}, {8, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}, {20, 3}, {23, 3}, {24, 3},
      {26, 3}, {28, 3}, {30, 3}, {31, 3},
      // these run their own loops at the gate, or (18) keep walking and never strike; the thief
      // (17) held at the gate plants its bomb, which the bosses tests follow
      {15, 0}, {16, 0}, {18, 0}, {19, 0}, {21, 0}, {22, 0}, {25, 0}, {27, 0}, {29, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    gate->SetDoorLife(1000);
    EnemyController& e = Send(r.kind, {0, 0, 40});
    rt.Frame();  // its first frame sets a wolf's door damage
    e.dontmove = true;
    em->PlayMyAttackAnimation(&e);
    float before = gate->life;
    rt.Frames(180);  // 3 s
    EXPECT_NEAR((before - gate->life) / e.doordamage, float(r.strikes), 0.01f);
    e.gameObject().SetActive(false);
  }
}

TEST_F(EnemyContent, TheWolfBossStrikesForAFifthOfTheStoredGateHealth) {
  struct Row { int kind; float gateHealth, doordamage; } rows[] = {
      {23, 15, 3}, {23, 16, 4}, {28, 15, 0.5f}, {1, 16, 0.1f},
  };
  for (const Row& r : rows) {
    GameKeys::instance->SetGateHealth(r.gateHealth);
    EnemyController& e = Send(r.kind);
    rt.Frame();
    EXPECT_FLOAT_EQ(e.doordamage, r.doordamage) << "kind " << r.kind;
  }
}

}  // namespace
}  // namespace wb
