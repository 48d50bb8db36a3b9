/*
 * Checks the manager that calls registered members once a frame, enemies first and then arrows.
 * The tests register counters in its two lists, step the Runtime, and compare the calls made. They
 * also cover lists that change during a pass, members that throw and members destroyed while
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/UpdateManager.h"
#include "platform/Log.h"

using namespace wb;

namespace {
struct Counter : IBatchUpdate {
  int calls = 0;
  std::function<void()> onTick;
  void BatchUpdate() override {
    // Counted before the hook runs, so a tick that throws or deregisters itself still counts.
    ++calls;
    if (onTick) onTick();
  }
};

struct UpdateManagerTest : ::testing::Test {
  Runtime rt;
  // Must stay below rt: members are initialised in order, and the Runtime has to exist before an
  // object is created.
  UpdateManager& um = GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
};
}  // namespace

TEST_F(UpdateManagerTest, EachMemberIsCalledOncePerFrameEvenWhenRegisteredTwice) {
  Counter enemy, arrow;
  um.RegisterSlicedUpdate(&enemy);
  um.RegisterSlicedUpdate(&enemy);
  um.RegisterArrowSlicedUpdate(&arrow);
  um.DeregisterSlicedUpdate(&arrow);  // not an enemy: nothing changes
  rt.Frames(3);
  EXPECT_EQ(enemy.calls, 3);
  EXPECT_EQ(arrow.calls, 3);
  EXPECT_EQ(UpdateManager::instance.get(), &um);
}

TEST_F(UpdateManagerTest, EnemiesComeBeforeArrowsAndArrowsRunWithoutEnemies) {
  std::string order;
  Counter enemy, arrow;
  enemy.onTick = [&] { order += "e"; };
  arrow.onTick = [&] { order += "a"; };
  um.RegisterArrowSlicedUpdate(&arrow);
  rt.Frame();
  um.RegisterSlicedUpdate(&enemy);
  rt.Frame();
  // The first frame gives "a" alone and the second "ea", although the arrow registered first.
  EXPECT_EQ(order, "aea");
}

TEST_F(UpdateManagerTest, ChangesDuringAPassAreSafe) {
  // A dying enemy leaves in its own step and takes a neighbour with it; a hatchling joins.
  Counter a, b, c, hatchling;
  a.onTick = [&] {
    um.DeregisterSlicedUpdate(&a);
    um.DeregisterSlicedUpdate(&b);
    um.RegisterSlicedUpdate(&hatchling);
  };
  for (Counter* x : {&a, &b, &c}) um.RegisterSlicedUpdate(x);
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(a.calls, 1);
  EXPECT_LE(b.calls, 1) << "b may have run before a in the first pass, never after";
  EXPECT_EQ(c.calls, 2);
  EXPECT_EQ(hatchling.calls, 1) << "joins from the next pass on";
  // Those left are c and the hatchling.
  EXPECT_EQ(um._enemies.size(), 2u);
}

TEST_F(UpdateManagerTest, AThrowingMemberIsLoggedAndTheOthersStillRun) {
  Counter bad, good;
  bad.onTick = [] { throw std::runtime_error("broken enemy"); };
  um.RegisterSlicedUpdate(&bad);
  um.RegisterSlicedUpdate(&good);
  Log::SetQuiet(true);
  // Emptied first, so that the text found below can only come from these two frames.
  Log::ClearRecent();
  rt.Frames(2);
  Log::SetQuiet(false);
  EXPECT_EQ(good.calls, 2);
  EXPECT_NE(Log::Recent().find("broken enemy"), std::string::npos);
}

TEST_F(UpdateManagerTest, ADestroyedMemberLeavesAndClearListEmptiesBoth) {
  auto gone = std::make_unique<Counter>();
  Counter stays;
  um.RegisterSlicedUpdate(gone.get());
  um.RegisterArrowSlicedUpdate(&stays);
  // Destroyed without being deregistered: the next pass must not call through the old pointer.
  gone.reset();
  rt.Frame();
  EXPECT_EQ(um._enemies.size(), 0u);
  um.clearList();
  rt.Frame();
  // The one call is from the frame before clearList.
  EXPECT_EQ(stays.calls, 1);
}
