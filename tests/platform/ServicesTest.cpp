/*
 * Exercises the platform services: rewarded videos, publishing, remote configuration, analytics,
 * reminders, web addresses, notices, reviews and vibration. The tests call a service, step the
 * Runtime by hand, and then inspect events, state, recorded calls or files. The fixture points the
 * shared ServiceContext at a temporary folder and a fixed clock, so written files can be compared
 * exactly. Many results arrive on a later frame, so the number of frames stepped is part of what
 * is tested. Times in seconds are turned into frames at 60 a second.
 */
#include "platform/Product.h"
#include "platform/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixtures/TempDir.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/ServiceCall.h"

namespace wb {
namespace {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits on line breaks before parsing, so an event whose text held a raw newline would fail here
// as two broken lines.
std::vector<Json> ReadJsonLines(const fs::path& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    Json doc;
    std::string reason;
    EXPECT_TRUE(JsonUtility::Parse(line, doc, &reason)) << reason << " in line: " << line;
    lines.push_back(doc);
  }
  return lines;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    ServiceContext::Get().SetDataDir(dir_.string());
    // A fixed time makes the due dates of reminders predictable.
    ServiceContext::Get().SetWallClock([] { return int64_t(1'700'000'000); });
    Log::SetQuiet(true);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetQuiet(false); }

  // Subscribes to every rewarded-video event, logging each as a word.
  void WatchAdEvents() {
    AdMediation& ads = AdMediation::Get();
    ads.onOpened.Subscribe([this] { events_.push_back("opened"); });
    ads.onStarted.Subscribe([this] { events_.push_back("started"); });
    ads.onClicked.Subscribe([this](const std::string& p) { events_.push_back("clicked:" + p); });
    ads.onEnded.Subscribe([this] { events_.push_back("ended"); });
    ads.onClosed.Subscribe([this] { events_.push_back("closed"); });
    ads.onShowFailed.Subscribe([this](const std::string& e) { events_.push_back("failed:" + e); });
    ads.onAvailabilityChanged.Subscribe([this](bool on) { events_.push_back(on ? "available" : "unavailable"); });
    ads.onRewarded.Subscribe([this](const std::string& p) {
      // Records which thread delivered the reward, since game code must not assume it is the main
      // one.
      rewardedOnMainThread_ = std::this_thread::get_id() == mainThread_;
      events_.push_back("rewarded:" + p);
    });
  }

  Runtime rt_;
  test::TempDir temp_{"wb-services"};
  // Initialised from temp_, so it has to stay declared after it.
  const fs::path dir_ = temp_.path();
  std::vector<std::string> events_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  // Starts as true, so a later false proves that the reward handler ran, and on another thread.
  bool rewardedOnMainThread_ = true;
};

// ---- rewarded videos -------------------------------------------------------------------------

TEST_F(ServicesTest, VideoWatchedToTheEndRewardsOnceOffTheMainThread) {
  WatchAdEvents();
  AdMediation& ads = AdMediation::Get();
  // A one-second video makes the countdown 60 frames long.
  ads.SetVideoSeconds(1);
  rt_.Frame();
  events_.clear();  // the first availability report

  ads.ShowRewardedVideo("Skip_Level");
  EXPECT_TRUE(ads.panel().showing);
  EXPECT_TRUE(events_.empty()) << "events come on the next frame, not inside the call";
  rt_.Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "started"}));

  // Half of the 60 frames leaves about 0.5 s; the bounds allow for a few frames either way.
  rt_.Frames(30);
  EXPECT_GT(ads.panel().remaining, 0.4f);
  EXPECT_LT(ads.panel().remaining, 0.6f);
  // That makes 61 frames since the video started, one past its end.
  rt_.Frames(31);
  EXPECT_TRUE(ads.panel().watched);
  EXPECT_TRUE(ads.panel().showing) << "the panel waits for its close button";
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "started", "ended", "rewarded:Skip_Level"}));
  EXPECT_FALSE(rewardedOnMainThread_);

  ads.CloseVideo();
  // A further second shows that closing does not pay the reward a second time.
  rt_.Frames(60);
  EXPECT_FALSE(ads.panel().showing);
  EXPECT_EQ(events_.back(), "closed");
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "rewarded:Skip_Level"), 1);
}

TEST_F(ServicesTest, VideoClosedEarlyOrAnsweredGrantsOnlyWhenWatched) {
  struct Case {
    const char* what;
    // Runs after ten frames, so the video is showing but has not finished.
    std::function<void(AdMediation&)> act;  // while the video shows
    bool rewarded;
  };
  const Case cases[] = {
      {"closed before the end", [](AdMediation& a) { a.CloseVideo(); }, false},
      {"script: close", [](AdMediation& a) { a.AnswerVideo(false); }, false},
      {"script: watch", [](AdMediation& a) { a.AnswerVideo(true); }, true},
      {"clicked, then closed", [](AdMediation& a) { a.ClickVideo(); a.CloseVideo(); }, false},
  };
  WatchAdEvents();
  AdMediation& ads = AdMediation::Get();
  for (const Case& c : cases) {
    // The cases share one service, so the events of the previous video are dropped first.
    events_.clear();
    ads.ShowRewardedVideo("End_Level_Winnings");
    rt_.Frames(10);
    c.act(ads);
    rt_.Frames(600);  // far past the countdown
    // Exactly one reward counts as rewarded; a doubled one would fail the "watch" case.
    bool rewarded = std::count(events_.begin(), events_.end(), "rewarded:End_Level_Winnings") == 1;
    EXPECT_EQ(rewarded, c.rewarded) << c.what;
    EXPECT_FALSE(ads.panel().showing) << c.what;
    EXPECT_EQ(events_.back(), "closed") << c.what;
  }
}

TEST_F(ServicesTest, ScriptAnswerGivenBeforeTheVideoAppliesToTheNextOne) {
  WatchAdEvents();
  AdMediation& ads = AdMediation::Get();
  // No video is showing yet, so the answer is kept for the next one. That video is then watched
  // and closed within two frames.
  ads.AnswerVideo(true);
  ads.ShowRewardedVideo("Bonus_Level");
  rt_.Frames(2);
  EXPECT_FALSE(ads.panel().showing);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "rewarded:Bonus_Level"), 1);
  events_.clear();
  ads.ShowRewardedVideo("Bonus_Level");  // the answer was used up: this one plays out
  rt_.Frames(2);
  EXPECT_TRUE(ads.panel().showing);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "rewarded:Bonus_Level"), 0);
}

TEST_F(ServicesTest, NoNetworkOrNoAdsMeansNoVideo) {
  WatchAdEvents();
  AdMediation& ads = AdMediation::Get();
  // Lets the first availability report pass, so that it does not appear in the lists compared
  // below.
  rt_.Frame();
  for (bool adsOff : {false, true}) {
    SCOPED_TRACE(adsOff ? "ads off" : "network off");
    events_.clear();
    if (adsOff) ads.SetAdsAvailable(false);
    else NetworkReachability::Get().SetReachable(false);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("Shop_Money");
    EXPECT_FALSE(ads.panel().showing);
    // Far more frames than needed: the exact comparison below shows that the change is reported
    // once, not on every frame.
    rt_.Frames(400);
    EXPECT_EQ(events_, (std::vector<std::string>{"failed:no video available", "unavailable"}));
    // Both switches go back on, so the second round starts from a working state whichever one was
    // turned off.
    NetworkReachability::Get().SetReachable(true);
    ads.SetAdsAvailable(true);
    rt_.Frame();
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(events_.back(), "available");
  }
}

TEST_F(ServicesTest, ASecondShowWhileOneIsShowingFails) {
  WatchAdEvents();
  AdMediation& ads = AdMediation::Get();
  ads.ShowRewardedVideo("Upgrade_Gate");
  ads.ShowRewardedVideo("Upgrade_Damage");
  rt_.Frame();
  // The first video keeps its place; the second request fails without replacing it.
  EXPECT_EQ(ads.panel().placement, "Upgrade_Gate");
  EXPECT_NE(std::find(events_.begin(), events_.end(), "failed:a video is already showing"), events_.end());
}

TEST_F(ServicesTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  AdMediation& ads = AdMediation::Get();
  int after = 0;
  ads.onOpened.Subscribe([] { throw std::runtime_error("handler broke"); });
  // Subscribed after the throwing handler, so it runs only if the exception is caught per handler.
  ads.onOpened.Subscribe([&] { ++after; });
  ads.ShowRewardedVideo("Skip_Level");
  rt_.Frame();
  EXPECT_EQ(after, 1);
  EXPECT_NE(Log::Recent().find("handler broke"), std::string::npos);
}

// ---- publishing --------------------------------------------------------------------------------

TEST_F(ServicesTest, PublishingReportsLoadedThenReadyHalfASecondAfterInitialize) {
  PublishingService& pub = PublishingService::Get();
  std::vector<std::pair<std::string, double>> seen;
  // Stores the unscaled time with each event, so both the order and the delay can be checked.
  pub.onLoaded.Subscribe([&](bool ok, const std::string&) { seen.push_back({ok ? "loaded" : "load failed", rt_.time().unscaledTime}); });
  pub.onReady.Subscribe([&] { seen.push_back({"ready", rt_.time().unscaledTime}); });
  rt_.Frames(6);
  EXPECT_TRUE(seen.empty()) << "nothing before Initialize";
  pub.Initialize();
  // The second call must have no effect: two events are expected below, not four.
  pub.Initialize();
  double start = rt_.time().unscaledTime;
  rt_.Frames(120);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "loaded");
  EXPECT_EQ(seen[1].first, "ready");
  // An event fires on the first frame at or after its due time, so it can be up to one frame, 1/60
  // s, late.
  EXPECT_NEAR(seen[1].second - start, PublishingService::kReadyAfter, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(pub.isReady());
}

TEST_F(ServicesTest, PublishingThatNeverBecomesReadyStaysSilent) {
  PublishingService& pub = PublishingService::Get();
  // A negative delay means that the ready event does not come, even after ten seconds of frames.
  pub.SetStartupDelays(0.1, -1);
  int ready = 0;
  pub.onReady.Subscribe([&] { ++ready; });
  pub.Initialize();
  rt_.Frames(600);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(pub.isReady());
}

TEST_F(ServicesTest, RemoteConfigReadsIntegersAndRejectsBadFiles) {
  PublishingService& pub = PublishingService::Get();
  // Overwrites the same file and returns its path. The temporary stream closes at the end of its
  // statement, so the text is on disk before it is loaded.
  auto write = [&](const std::string& text) {
    std::ofstream(dir_ / "remote.json") << text;
    return (dir_ / "remote.json").string();
  };
  std::string error;
  ASSERT_TRUE(pub.LoadRemoteConfig(write(R"({"NewWayOfFirstLevel": 0, "Other": -7})"), &error)) << error;
  // The fallback of 1 differs from the stored 0, so this result can only have come from the file.
  EXPECT_EQ(pub.GetRemoteConfigInt("NewWayOfFirstLevel", 1), 0);
  EXPECT_EQ(pub.GetRemoteConfigInt("Other", 1), -7);
  EXPECT_EQ(pub.GetRemoteConfigInt("Missing", 1), 1);

  // A fraction, a string, a number above the int limit of 2147483647, a root that is not an
  // object, and text cut off in the middle. The error must name the key at fault, or the file when
  // it cannot be parsed.
  const struct {
    const char* text;
    const char* mentions;
  } bad[] = {
      {R"({"NewWayOfFirstLevel": 1.5})", "NewWayOfFirstLevel"},
      {R"({"NewWayOfFirstLevel": "1"})", "NewWayOfFirstLevel"},
      {R"({"Big": 3000000000})", "Big"},
      {R"([1, 2])", "object"},
      {R"({"NewWayOfFirstLevel": )", "remote.json"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(pub.LoadRemoteConfig(write(b.text), &error)) << b.text;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.text << " → " << error;
    // Loading is all or nothing: the 0 from the good file survives each failure.
    EXPECT_EQ(pub.GetRemoteConfigInt("NewWayOfFirstLevel", 1), 0) << "a bad file keeps the old values";
  }
  EXPECT_FALSE(pub.LoadRemoteConfig((dir_ / "absent.json").string(), &error));
  EXPECT_NE(error.find("absent.json"), std::string::npos);
}

TEST_F(ServicesTest, PrivacyPageOpensThroughTheUrlOpener) {
  // Product is global, so the test saves it here and puts it back at the end.
  const ProductInfo before = Product::Get();
  Product::Set({"Test", "test", ""});
  PublishingService::Get().OpenPrivacyPolicy();
  EXPECT_TRUE(UrlOpener::Get().opened().empty()) << "a product without a privacy page opens nothing";
  Product::Set({"Test", "test", "https://example.test/privacy"});
  PublishingService::Get().OpenPrivacyPolicy();
  EXPECT_EQ(UrlOpener::Get().opened(), std::vector<std::string>{"https://example.test/privacy"});
  Product::Set(before);
}

// ---- analytics ----------------------------------------------------------------------------------

TEST_F(ServicesTest, AnalyticsWritesOneWellFormedJsonLinePerEvent) {
  // Thirty frames move the clock to 0.5 s, the time expected in the lines written below.
  rt_.Frames(30);
  PublishingService::Get().NotifyLevelStarted(7);
  Attribution::Get().TrackEvent("af_event_start", {{"af_level", "7"}});
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Start, "levelStart_7");
  bool done = false;
  PublishingService::Get().NotifyLevelFailed(7, [&] { done = true; });
  Attribution::Get().TrackEvent("af_event_end", {{"af_level", "7"}});
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Fail, "gameover_7", 0);
  // Holds a byte that is not valid UTF-8, a quote and a newline. The writer must make them fit for
  // JSON, or the line count and the parsing would fail.
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Complete, std::string("bad\xff\"name\n"), 3);
  // The callback has run already, without a frame in between.
  EXPECT_TRUE(done);

  std::vector<Json> lines = ReadJsonLines(dir_ / GameAnalytics::kFileName);
  ASSERT_EQ(lines.size(), 7u);
  // The time is copied from the line itself, so the comparison fixes the exact set of keys without
  // depending on the clock.
  EXPECT_EQ(lines[0], (Json{{"service", "publishing"}, {"event", "levelStarted"}, {"level", 7}, {"time", lines[0]["time"]}}));
  EXPECT_EQ(lines[1]["event"], "af_event_start");
  EXPECT_EQ(lines[1]["values"], (Json{{"af_level", "7"}}));
  EXPECT_EQ(lines[2]["status"], "Start");
  EXPECT_EQ(lines[2]["name"], "levelStart_7");
  // No score was passed, so the key is absent. The score of 0 passed for the failed level must be
  // written as 0.
  EXPECT_FALSE(lines[2].contains("score"));
  EXPECT_EQ(lines[3]["event"], "levelFailed");
  EXPECT_EQ(lines[5]["status"], "Fail");
  EXPECT_EQ(lines[5]["score"], 0);
  EXPECT_EQ(lines[6]["status"], "Complete");
  EXPECT_NEAR(lines[2]["time"].get<double>(), 0.5, 1e-4);
}

// ---- reminders ----------------------------------------------------------------------------------

TEST_F(ServicesTest, RemindersFileHoldsThePendingScheduleSoonestFirst) {
  LocalNotifications& n = LocalNotifications::Get();
  for (int round = 0; round < 20; ++round) {  // as after many pauses: cancel and reschedule
    n.CancelAll();
    // Scheduled latest first, so the ascending order in the file has to come from sorting.
    for (int id = 15; id >= 1; --id) {
      LocalNotification r;
      r.id = id;
      // Steps of 28800 s are 8 hours, so reminder 1 is due 8 hours after the fixed clock and
      // reminder 15 is due 120 hours after it.
      r.delaySeconds = id * 28800.0;
      r.title = "Wardlebow";
      r.text = "Time to save castle!";
      r.ticker = "Ticker";
      r.smallIcon = "message";
      r.smallIconColor = Color(0, 0.5f, 0, 1);
      r.largeIcon = "app_icon";
      n.Schedule(r);
    }
  }
  // Twenty rounds leave 15 entries, not 300, because the old ones are cancelled each time.
  ASSERT_EQ(n.pending().size(), 15u);
  Json file;
  std::string reason;
  ASSERT_TRUE(JsonUtility::ParseFile((dir_ / LocalNotifications::kFileName).string(), file, &reason)) << reason;
  ASSERT_TRUE(file.is_array());
  ASSERT_EQ(file.size(), 15u);
  for (int k = 1; k <= 15; ++k) {
    const Json& r = file[size_t(k - 1)];
    EXPECT_EQ(r["id"], k);
    EXPECT_EQ(r["dueUnix"], 1'700'000'000 + k * 28800);
    EXPECT_EQ(r["title"], "Wardlebow");
    EXPECT_EQ(r["text"], "Time to save castle!");
  }
  // The fixed clock reads 22:13:20 UTC on 14 November 2023, and 8 hours later is 06:13:20 on the
  // next day.
  EXPECT_EQ(file[0]["due"], "2023-11-15T06:13:20Z");
  EXPECT_EQ(file[0]["smallIconColor"], (Json{0.0, 0.5, 0.0, 1.0}));

  LocalNotification again;
  again.id = 3;
  again.delaySeconds = 10;
  n.Schedule(again);  // the same id replaces the pending one
  EXPECT_EQ(n.pending().size(), 15u);
  // Ten seconds is sooner than the 8 hours of reminder 1, so the replaced entry moves to the
  // front.
  EXPECT_EQ(n.pending().front().id, 3);

  n.CancelAll();
  EXPECT_EQ(ReadFile(dir_ / LocalNotifications::kFileName), "[]\n");
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(fs::exists(dir_ / "reminders.json.tmp"));
}

// ---- pages ----------------------------------------------------------------------------------------

TEST_F(ServicesTest, UrlOpenerPassesTheAddressAsOneArgumentAndRefusesNonAddresses) {
  UrlOpener& urls = UrlOpener::Get();
  std::vector<std::vector<std::string>> launched;
  // Stands in for starting a program and keeps the arguments as they were handed over.
  urls.SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  // Full of characters that a shell would act on. The address has to reach the launcher unchanged,
  // as a single argument.
  const std::string hostile = "https://example.org/a?b=1&c=$(touch${IFS}pwned);`id`|x'\"";
  EXPECT_TRUE(urls.Open(hostile));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", hostile}));

  // A leading dash could be taken for an option by the program. The others hold white space, lack
  // a scheme or have one that does not start with a letter.
  for (const char* refused : {"--help", "-x https://a", "no scheme here", "https://a b", "https://a\nb", "", ":x", "1http://a"}) {
    EXPECT_FALSE(urls.Open(refused)) << refused;
  }
  // The count is unchanged, so the refused strings did not reach the launcher.
  EXPECT_EQ(launched.size(), 1u);
  // Other schemes than https are accepted, such as the one that store pages use.
  EXPECT_TRUE(UrlOpener::IsOpenableAddress("market://details?id=com.example.game"));
}

TEST_F(ServicesTest, HeadlessOpenerRecordsWithoutStartingAnything) {
  ASSERT_FALSE(ServiceContext::Get().startsPrograms());
  UrlOpener& urls = UrlOpener::Get();
  urls.SetProgram("/nonexistent/opener");  // would fail loudly if it were started
  EXPECT_TRUE(urls.Open("https://example.org/store"));
  EXPECT_EQ(urls.opened().size(), 1u);
  EXPECT_EQ(Log::ErrorCount(), 0);
  // The call is still recorded, which is how a headless run can be checked.
  EXPECT_EQ(ServiceContext::Get().Calls("url").size(), 1u);
}

TEST_F(ServicesTest, SpawnRunsTheProgramWithoutAShell) {
  // A shell would split this at ';' and run the touch; mkdir -p gets it whole as one path.
  const std::string path = dir_.string() + "/a;touch " + (dir_ / "injected").string() + ";$(id)";
  // The slashes inside the name make mkdir create nested folders, so the last part of the path is
  // a folder too.
  ASSERT_TRUE(UrlOpener::Get().Spawn({"mkdir", "-p", path}));
  // Spawn does not wait for the program, so this polls for up to about 5 seconds and stops as soon
  // as the folder exists.
  for (int i = 0; i < 500 && !fs::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    rt_.Frame();  // reaps the finished child
  }
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(dir_ / "injected"));
  // A program that cannot be started must make the call itself return false, not fail unseen in
  // the child.
  EXPECT_FALSE(UrlOpener::Get().Spawn({"/nonexistent/opener", "https://x"}));
  EXPECT_NE(Log::Recent().find("cannot start /nonexistent/opener"), std::string::npos);
}

// ---- notice, review, vibration ---------------------------------------------------------------------

TEST_F(ServicesTest, NoticeShowsForAboutTwoSecondsAndMayBePostedFromAnotherThread) {
  Notice& notice = Notice::Get();
  // Joined at once, so the text can be read below without a race, and before a frame has run.
  std::thread([&] { notice.Show("Video not available"); }).join();
  EXPECT_EQ(notice.current(), "Video not available");
  // It fades in, holds and fades out rather than popping in and vanishing.
  rt_.Frames(4);
  EXPECT_GT(notice.opacity(), 0.1f);
  EXPECT_LT(notice.opacity(), 1);
  // Frame 60 of 120, the middle of the two seconds, where the notice is fully opaque.
  rt_.Frames(56);
  EXPECT_FLOAT_EQ(notice.opacity(), 1);
  // Frame 110, about 1.83 s in, is part of the fade-out.
  rt_.Frames(50);
  EXPECT_GT(notice.opacity(), 0);
  EXPECT_LT(notice.opacity(), 0.6f);
  // Frame 119 is just inside the two seconds, and frame 121 below is just past them.
  rt_.Frames(9);
  EXPECT_EQ(notice.current(), "Video not available");
  rt_.Frames(2);
  EXPECT_EQ(notice.current(), std::nullopt);
  EXPECT_EQ(notice.opacity(), 0);

  notice.Show("first");
  rt_.Frames(60);
  notice.Show("second");  // replaces and starts a fresh two seconds
  // The first notice would have run out 60 frames after the second was posted. At 100 frames the
  // text still shows, so the timer did restart.
  rt_.Frames(100);
  EXPECT_EQ(notice.current(), "second");
  EXPECT_EQ(notice.shownCount(), 3);
}

TEST_F(ServicesTest, ReviewFlowFinishesOnTheNextFrameAndCanFail) {
  InAppReview& review = InAppReview::Get();
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->isDone);
  rt_.Frame();
  ASSERT_TRUE(request->isDone);
  EXPECT_TRUE(request->error.empty());
  // The launch needs the ticket from the finished request, so the request has to be done first.
  auto launch = review.LaunchReviewFlow(request->ticket);
  rt_.Frame();
  EXPECT_TRUE(launch->isDone);
  EXPECT_EQ(review.launched(), 1);

  review.SetRequestError("review service unavailable");
  auto failed = review.RequestReviewFlow();
  rt_.Frame();
  EXPECT_TRUE(failed->isDone);
  EXPECT_EQ(failed->error, "review service unavailable");
  // This ticket did not come from a request, so the launch ends with an error and the launch count
  // stays at 1.
  auto bogus = review.LaunchReviewFlow(99);
  rt_.Frame();
  EXPECT_FALSE(bogus->error.empty());
  EXPECT_EQ(review.launched(), 1);
}

TEST_F(ServicesTest, EveryCallIsRecorded) {
  Vibration::Get().Vibrate(45);
  Vibration::Get().Vibrate(45);
  AdMediation::Get().ShouldTrackNetworkState(true);
  EXPECT_EQ(Vibration::Get().count(), 2);
  auto calls = ServiceContext::Get().Calls("vibration");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].call, "Vibrate");
  EXPECT_EQ(calls[0].args["milliseconds"], 45);
  // Without a service name the list covers them all: two vibrations and one call to the ads.
  EXPECT_EQ(ServiceContext::Get().Calls().size(), 3u);
}

// Uses no fixture, so this test sets no data folder. The calls must still be recorded, but without
// a file.
TEST(ServicesWithoutDataDir, WriteNoFiles) {
  Runtime rt;
  // A file name joined to an empty folder would land in the working directory, so that is where
  // the test looks.
  std::string cwdBefore = fs::current_path().string();
  GameAnalytics::Get().AddProgressionEvent(ProgressionStatus::Start, "levelStart_1");
  LocalNotifications::Get().CancelAll();
  EXPECT_FALSE(fs::exists(fs::path(cwdBefore) / GameAnalytics::kFileName));
  EXPECT_FALSE(fs::exists(fs::path(cwdBefore) / LocalNotifications::kFileName));
  EXPECT_EQ(ServiceContext::Get().Calls().size(), 2u);
}

}  // namespace
}  // namespace wb
