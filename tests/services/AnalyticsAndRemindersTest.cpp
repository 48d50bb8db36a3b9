/*
 * Checks what the game hands to outside services by reading back the calls and notifications they
 * recorded. For analytics, each game moment is triggered alone and SentSince turns the calls that
 * followed into short strings, compared in order. For reminders, a fixed wall clock is moved on
 * and the app is paused many times, after which the pending list must have been replaced and not
 * added to.
 */
#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/services/ServiceCall.h"
#include "services/CustomAnaltyics.h"
#include "services/MyNotificationManager.h"

using namespace wb;

namespace {
// One recorded call cut down to its service and a text such as "NotifyLevelStarted:7", so that
// calls with different arguments can be compared alike.
struct Sent {
  std::string service, what;
};
// What reached the three services, in order: publishing calls, attribution events, progressions.
std::vector<Sent> SentSince(size_t from) {
  // Calls before index from belong to earlier moments and are skipped, and so are calls to
  // services other than the three.
  std::vector<Sent> out;
  auto calls = ServiceContext::Get().Calls();
  for (size_t i = from; i < calls.size(); ++i) {
    const ServiceCall& c = calls[i];
    // The level is a number in the publishing call but text in the attribution values, so the two
    // are read as different types.
    if (c.service == "publishing") out.push_back({c.service, c.call + ":" + std::to_string(c.args["level"].get<int>())});
    if (c.service == "attribution")
      out.push_back({c.service, c.args["event"].get<std::string>() + ":" + c.args["values"]["af_level"].get<std::string>()});
    if (c.service == "analytics")
      out.push_back({c.service, c.args["status"].get<std::string>() + ":" + c.args["name"].get<std::string>()});
  }
  return out;
}
}  // namespace

TEST(CustomAnaltyicsTest, EachMomentReachesThePublisherAttributionAndAnalyticsInThatOrder) {
  Runtime rt;
  CustomAnaltyics& a = GameObject::Create("Analytics")->AddComponent<CustomAnaltyics>();
  struct Case {
    std::function<void()> call;
    std::string publishing, attribution, progression;
  };
  // The bonus flag changes only the progression name; the publishing and attribution calls keep
  // the same form either way.
  const Case cases[] = {
      {[&] { a.GameStartAnaltyics(7, false); }, "NotifyLevelStarted:7", "af_event_start:7", "Start:levelStart_7"},
      {[&] { a.GameStartAnaltyics(3, true); }, "NotifyLevelStarted:3", "af_event_start:3", "Start:BonuslevelStart_3"},
      {[&] { a.LevelCompleteAnaltyics(12, false); }, "NotifyLevelCompleted:12", "af_level_achieved:12", "Complete:levelcomplete_12"},
      {[&] { a.LevelCompleteAnaltyics(2, true); }, "NotifyLevelCompleted:2", "af_level_achieved:2", "Complete:Bonuslevelcomplete_2"},
      {[&] { a.GameOverAnaltyics(105); }, "NotifyLevelFailed:105", "af_event_end:105", "Fail:gameover_105"},
  };
  for (const Case& c : cases) {
    size_t from = ServiceContext::Get().Calls().size();
    c.call();
    std::vector<Sent> sent = SentSince(from);
    // Stops here if a call is missing or extra, before the list is indexed.
    ASSERT_EQ(sent.size(), 3u) << c.progression;
    EXPECT_EQ(sent[0].what, c.publishing);
    EXPECT_EQ(sent[1].what, c.attribution);
    EXPECT_EQ(sent[2].what, c.progression);
  }
  auto last = ServiceContext::Get().Calls("analytics").back();
  EXPECT_EQ(last.args["score"], 0) << "complete and fail carry score 0";
}

TEST(MyNotificationManagerTest, ManyPausesLeaveExactlyFifteenRemindersCountedFromTheLastOne) {
  Runtime rt;
  ServiceContext::Get().SetWallClock([] { return int64_t(1'700'000'000); });
  GameObject::Create("Notifications")->AddComponent<MyNotificationManager>();
  rt.Frame();  // the first frame schedules
  ASSERT_EQ(LocalNotifications::Get().pending().size(), 15u);
  // The clock moves on by 3600 s, so a reminder left over from the first scheduling would be due
  // an hour too early.
  ServiceContext::Get().SetWallClock([] { return int64_t(1'700'003'600); });
  // If each pause added its fifteen to the list, 40 pauses would leave 600 more.
  for (int i = 0; i < 40; ++i) {
    rt.SetPaused(true);
    rt.SetPaused(false);
  }
  const auto& pending = LocalNotifications::Get().pending();
  ASSERT_EQ(pending.size(), 15u);
  for (int k = 1; k <= 15; ++k) {
    const LocalNotification& n = pending[size_t(k - 1)];
    EXPECT_EQ(n.id, k);
    // The reminders are 28800 s, or 8 hours, apart, so the last one is due 15 x 8 = 120 hours,
    // five days, after the last pause.
    EXPECT_DOUBLE_EQ(n.delaySeconds, k * 28800.0);
    EXPECT_EQ(n.dueUnix, 1'700'003'600 + k * 28800LL);
    EXPECT_EQ(n.title, "Wardlebow");
    EXPECT_EQ(n.text, "Time to save castle!");
    EXPECT_EQ(n.ticker, "Ticker");
    EXPECT_EQ(n.largeIcon, "app_icon");
  }
}
