/*
 * Checks when the rating prompt is offered and what the review flow does once it is opened.
 * Whether a level offers the prompt depends on the stored level and on what the store kept from
 * before, so levels are completed one after another against the same store. The flow runs over
 * several frames, which the tests step through before looking at the result.
 */
#include <gtest/gtest.h>

#include "core/GameKeys.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "services/RateUsManager.h"

using namespace wb;

namespace {
struct RateUsTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  RateUsManager* rate = nullptr;
  RateUsTest() {
    PrefsStore::SetCurrent(&store);
    GameObject::Create("GameKeys")->AddComponent<GameKeys>();
  }
  // The store is a member and is destroyed after this body, so it stops being the current one
  // first.
  ~RateUsTest() override { PrefsStore::SetCurrent(nullptr); }
  // One gameplay load at this level; answers whether its level complete offered the prompt.
  bool CompleteLevel(int level) {
    store.SetInt("Level", level);
    GameObject* go = GameObject::Create("RateUs");
    // Each call makes a new manager, so an offer remembered only in the component would be
    // repeated at the same level.
    rate = &go->AddComponent<RateUsManager>();
    rt.Frame();
    bool offered = rate->RateUsAppearanceDecider();
    Destroy(go);
    rt.Frame();
    return offered;
  }
};
}  // namespace

TEST_F(RateUsTest, OffersOnceAtThreeAndOnceAtTwenty) {
  // level reached (in play order) -> prompt offered
  const std::pair<int, bool> campaign[] = {{1, false}, {2, false}, {3, true},   {3, false}, {4, false},
                                           {5, false}, {18, false}, {19, false}, {20, true}, {20, false}, {21, false}};
  // Levels 3 and 20 each come twice in a row, and the second time must offer nothing.
  for (auto [level, offered] : campaign) EXPECT_EQ(CompleteLevel(level), offered) << "level " << level;
}

TEST_F(RateUsTest, StoredRateUsKeepsThePromptAway) {
  store.SetInt("RateUs", 1);
  EXPECT_FALSE(CompleteLevel(3));
  EXPECT_FALSE(CompleteLevel(20));
}

TEST_F(RateUsTest, TheReviewFlowRequestsThenLaunchesWithItsTicket) {
  store.SetInt("Level", 3);
  RateUsManager& r = GameObject::Create("RateUs")->AddComponent<RateUsManager>();
  rt.Frame();
  ASSERT_NE(r._reviewManager, nullptr) << "the client is made at the prompting levels";
  r.OpenRateUsDialogue();
  rt.Frames(6);
  EXPECT_EQ(InAppReview::Get().launched(), 1);
  // 0 stands for no ticket.
  EXPECT_EQ(r._playReviewInfo, 0) << "the ticket is dropped after the flow";

  InAppReview::Get().SetRequestError("no store");
  r.OpenRateUsDialogue();
  rt.Frames(6);
  // The count is still the 1 from the first flow, so the failed request launched nothing.
  EXPECT_EQ(InAppReview::Get().launched(), 1) << "a failed request ends quietly";
}

TEST_F(RateUsTest, NoReviewClientAwayFromThePromptingLevels) {
  store.SetInt("Level", 4);
  RateUsManager& r = GameObject::Create("RateUs")->AddComponent<RateUsManager>();
  rt.Frame();
  EXPECT_EQ(r._reviewManager, nullptr);
}
