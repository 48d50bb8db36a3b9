/*
 * Checks the arrow kinds: the name, damage, shot interval and pool of each, and the state in which
 * pooled arrows wait. The chosen kind lives in the stored keys, while the manager works from its
 * own copy, so a test that changes the key must call SetArrowSkinIndex before the manager's damage
 * follows.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"

using namespace wb;
using namespace wb::test;

namespace {
struct ArrowKindsTest : PlayerScene {
  ArrowKindsTest() : PlayerScene(4) {}
};
}  // namespace

// A count of 0 is treated like 1, and the damage stops falling at 13, so large upgrades never
// bring it to nothing.
TEST(ArrowKinds, NukeDamageFallsWithTheArrowCount) {
  for (auto [count, damage] : {std::pair{0, 30}, {1, 30}, {2, 27}, {4, 20}, {5, 18}, {30, 13}, {60, 13}})
    EXPECT_EQ(ArrowSkinManager::NukeDamage(count), damage) << count << " arrows";
}

TEST_F(ArrowKindsTest, EachKindHasItsNameDamageAndPacing) {
  struct Kind {
    const char* name;
    int damage;
    float interval;
    bool straight;
  };
  const Kind kinds[] = {{"Arrows", 1, 0, false},         {"Fire Arrows", 1, 0, false},
                        {"Nuke Arrows", 20, 0.175f, true}, {"Thunder Arrows", 8, 0, false},
                        {"Flurry Arrows", 10, 0.01f, false}, {"Axe Arrows", 14, 0.01f, false},
                        {"Poison Arrows", 18, 0, false}};
  ArrowSkinManager& skins = *parts.arrows;
  ASSERT_EQ(skins.ArrowsPrefab.size(), 7u);
  // Gives kind 2 four arrows, which is where the table's nuke damage of 20 comes from:
  // NukeDamage(4) is 20.
  keys->SetArrowsUpgrades(2, 4);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kinds[i].name);
    keys->SetArrowSkin(i);
    skins.SetArrowSkinIndex();
    EXPECT_EQ(ArrowSkinManager::GetArrowsName(i), kinds[i].name);
    EXPECT_EQ(skins.GetCurrentArrowDamageNumber(), kinds[i].damage);
    const ArrowInfo& prefab = *skins.ArrowsPrefab[size_t(i)];
    EXPECT_FLOAT_EQ(ArrowSkinManager::ArrowsThatShootWithIntervals(prefab), kinds[i].interval);
    EXPECT_EQ(ArrowSkinManager::AMIArrowTypeThatDoNotNeedArrowShootVariation(prefab), kinds[i].straight);
    EXPECT_EQ(skins.arrowsList[size_t(i)].arrows.size(), 4u);
  }
  // An index past the named kinds is a plain arrow by name; the store never keeps one, so the
  // game goes on with the last kind.
  EXPECT_EQ(ArrowSkinManager::GetArrowsName(7), "Arrows");
  // Announced before the call that causes it, so that the message counts as expected.
  watch.Expect("\"ArrowSkin\" = 7 is out of range");
  keys->SetArrowSkin(7);
  skins.SetArrowSkinIndex();
  // 7 is brought back to 6, the last valid index, so the damage is that of the poison arrows, 18.
  EXPECT_EQ(keys->GetArrowSkin(), 6);
  EXPECT_EQ(skins.GetCurrentArrowDamageNumber(), kinds[6].damage);
}

TEST_F(ArrowKindsTest, DamageNumbersFollowTheKindOnlyWhenTheManagerIsToldOfIt) {
  // Only the stored key changes here; the manager has not read it yet.
  keys->SetArrowSkin(6);
  EXPECT_EQ(parts.arrows->GetCurrentArrowDamageNumber(), 1);  // still the kind it woke with
  parts.arrows->SetArrowSkinIndex();
  EXPECT_EQ(parts.arrows->GetCurrentArrowDamageNumber(), 18);
}

TEST_F(ArrowKindsTest, PooledArrowsStartInactiveUnderTheManagerAtTheirPooledScale) {
  for (auto& pool : parts.arrows->arrowsList)
    for (const Ref<ArrowInfo>& a : pool.arrows) {
      EXPECT_FALSE(a->gameObject().activeSelf());
      EXPECT_EQ(a->transform().parent(), &parts.arrows->transform());
      // MeshBeforeShootScale is the arrow's own record of its mesh scale, so a waiting arrow must
      // already match it.
      EXPECT_EQ(a->mesh_->transform().localScale(), a->MeshBeforeShootScale);
    }
}
