#include "app/App.h"

#include <signal.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "app/AppScriptSink.h"
#include "app/DesktopFrontEnd.h"
#include "app/HeadlessFrontEnd.h"
#ifdef WB_HAS_DESKTOP
#include "platform/sdl/SdlPrefPath.h"
#endif
#include "content/Game.h"
#include "platform/Audio.h"
#include "platform/Automation.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/lifecycle/AppLifecycle.h"
#include "platform/Storage.h"
#include "platform/services/ServiceCall.h"

namespace wb {
namespace {

std::atomic<bool> g_stopSignal{false};

void OnStopSignal(int) { g_stopSignal = true; }

void CatchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sa.sa_flags = SA_RESETHAND;  // a second Ctrl-C ends the process at once
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "wardlebow: %s\n", message.c_str());
  return 2;
}

// Commits the frame's progress writes as the last thing of every frame, and tells the player at
// once when they stop reaching the disk.
class StoreCommit : public FrameHook {
 public:
  StoreCommit(PrefsStore& store, Notice& notice) : store_(store), notice_(notice) {}
  void OnPhase(FramePhase phase, float) override {
    if (phase != FramePhase::EndOfFrame) return;
    store_.CommitFrame();
    if (store_.TakeSaveFailure()) notice_.Show(PrefsStore::kCannotSaveMessage, 5);
  }

 private:
  PrefsStore& store_;
  Notice& notice_;
};

// --until: the stored level, the active scene, or a state the game knows.
struct UntilTarget {
  enum Kind { None, Level, SceneName, GameState } kind = None;
  int level = 0;
  std::string name;
};

bool ParseUntil(const std::string& text, UntilTarget& out, std::string& error) {
  if (text.empty()) return true;
  if (text.starts_with("level:")) {
    std::string n = text.substr(6);
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), out.level);
    if (ec != std::errc() || end != n.data() + n.size() || out.level < 0) {
      error = "--until " + text + ": expected level:N with N a whole number >= 0";
      return false;
    }
    out.kind = UntilTarget::Level;
  } else if (text.starts_with("scene:")) {
    out.name = text.substr(6);
    if (out.name.empty()) {
      error = "--until " + text + ": expected scene:NAME";
      return false;
    }
    out.kind = UntilTarget::SceneName;
  } else {
    out.kind = UntilTarget::GameState;
    out.name = text;
  }
  return true;
}

bool Reached(const UntilTarget& until, Runtime& rt) {
  switch (until.kind) {
    case UntilTarget::None: return false;
    case UntilTarget::Level: return PrefsStore::Current().GetInt("Level", 1) >= until.level;
    case UntilTarget::SceneName: return rt.activeScene().name() == until.name;
    case UntilTarget::GameState: return rt.Service<AutomationHooks>().Reached(until.name).value_or(false);
  }
  return false;
}

// A float written as the shortest text that reads back as it (1.1, not 1.100000023841858).
double ShortestDouble(float f) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = f;
  std::from_chars(text, end, d);
  return d;
}

Json PrefsJson(const PrefsStore& store) {
  Json prefs = Json::object();
  for (const auto& [key, value] : store.Entries()) {
    if (auto* f = std::get_if<float>(&value)) prefs[key] = ShortestDouble(*f);
    else std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
  }
  return prefs;
}

// Sounds started on sources that were not muted (the recent ones the play log keeps).
int SoundsHeard(const AudioService& audio) {
  int heard = 0;
  for (const AudioPlayRecord& r : audio.log()) heard += r.muted ? 0 : 1;
  return heard;
}

Json ServicesJson(Runtime& rt) {
  const RewardedVideoPanel& panel = rt.Service<AdMediation>().panel();
  std::optional<std::string> notice = rt.Service<Notice>().current();
  return Json{
      {"notice", notice ? Json(*notice) : Json()},
      {"video", {{"showing", panel.showing}, {"placement", panel.placement}, {"remaining", panel.remaining}, {"watched", panel.watched}}},
      {"videoAvailable", rt.Service<AdMediation>().IsRewardedVideoAvailable()},
      {"network", rt.Service<NetworkReachability>().reachable()},
      {"publishingReady", rt.Service<PublishingService>().isReady()},
      {"reminders", rt.Service<LocalNotifications>().pending().size()},
      {"pagesOpened", rt.Service<UrlOpener>().opened()},
      {"vibrations", rt.Service<Vibration>().count()},
      {"soundsHeard", SoundsHeard(rt.Service<AudioService>())},
      {"reviewsShown", rt.Service<InAppReview>().launched()},
  };
}

bool WriteDump(const std::string& path, const Json& dump) {
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "w");
  bool ok = f != nullptr;
  if (ok) {
    std::string text = dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Where progress lives without --data-dir: on a phone the app's own folder, as SDL gives it; on
// the desktop the XDG location.
std::string DefaultDataDir() {
#if defined(__ANDROID__) && defined(WB_HAS_DESKTOP)
  if (std::string path = SdlPrefPath("wardlebow", "wardlebow"); !path.empty()) return path;
#endif
  return PrefsStore::DefaultDataDir();
}

// The game's content: --content (a folder or a pack), else the data folder beside the program.
// Null, with what is wrong, when it has no levels: a game without them cannot be played.
std::unique_ptr<ResourceReader> OpenContent(const std::string& given, std::string& error) {
  constexpr const char* kCatalogue = "levels/catalogue.json";
  std::string root = given;
  if (root.empty()) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    root = ((ec ? std::filesystem::current_path(ec) : exe.parent_path()) / "data").string();
  }
  std::string why;
  std::unique_ptr<ResourceReader> content = ResourceReader::Open(root, &why);
  if (content && !content->Exists(kCatalogue)) {
    why = content->Where(kCatalogue) + ": no such file";
    content.reset();
  }
  if (content) return content;
  error = given.empty() ? "no levels found beside the program (" + why + "); copy the build's data folder beside it, or name "
                          "the game's content with --content DIR"
                        : "--content " + given + ": no levels there (" + why + ")";
  return nullptr;
}

}  // namespace

int App::Run() {
  const AppOptions& o = options_;
  Log::SetVerbose(o.verbose);
  // Declared in this order so that, on every way out, the runtime tears down first (its scenes
  // may still write progress), then the store stops being current, then it commits and closes.
  DataDir folder;  // held until the store has closed
  PrefsStore store;
  struct Installed {
    explicit Installed(PrefsStore& s) { PrefsStore::SetCurrent(&s); }
    ~Installed() {
      PrefsStore::SetCurrent(nullptr);
      Log::SetFile("");
    }
  } installed(store);
  // Frames that follow the clock bound their physics catch-up by time; fixed-frame runs (headless,
  // screenshots) step the same on every machine.
  RuntimeOptions timing;
  if (!o.headless && o.screenshot.empty()) timing.maxFixedStepSeconds = kRealTimeStepSeconds;
  auto rt = std::make_unique<Runtime>(timing);

  // ---- inputs that can be refused, before anything is touched ----
  std::string error;
  Script script;
  if (!o.script.empty() && !Script::Load(o.script, script, &error)) return Refuse("--script: " + error);
  if (!o.remoteConfig.empty() && !rt->Service<PublishingService>().LoadRemoteConfig(o.remoteConfig, &error))
    return Refuse("--remote-config: " + error);
  UntilTarget until;
  if (!ParseUntil(o.until, until, error)) return Refuse(error);
  std::unique_ptr<ResourceReader> content = OpenContent(o.content, error);
  if (!content) return Refuse(error);
  struct InstalledContent {
    explicit InstalledContent(const ResourceReader& c) { ResourceReader::Install(&c); }
    ~InstalledContent() { ResourceReader::Install(nullptr); }
  } installedContent(*content);
  if (o.headless && !o.screenshot.empty())
    return Refuse("--screenshot: a --headless run draws nothing, so it cannot take a picture (leave out --headless; "
                  "without a display, run it under xvfb-run)");
  for (const PrefSetting& p : o.prefs)
    if (p.key.size() > PrefsStore::kMaxKeyBytes) return Refuse("--pref: key longer than " + std::to_string(PrefsStore::kMaxKeyBytes) + " bytes");

  // ---- the data directory ----
  std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
  const std::string named = (o.dataDir.empty() ? "the data directory " : "--data-dir ") + dataDir + ": ";
  if (std::string problem = DataDir::Prepare(dataDir); !problem.empty()) return Refuse(named + problem);
  if (!folder.Lock(dataDir, &error)) return Refuse(named + error);
  Log::SetFile(dataDir + "/error.log");
  ServiceContext& services = rt->Service<ServiceContext>();
  services.SetDataDir(dataDir);
  services.SetStartsPrograms(false);  // the desktop front-end turns this on; headless runs only record

  OpenResult opened = store.Open(dataDir);
  if (!opened.message.empty()) {
    Log::Warning(opened.message);
    rt->Service<Notice>().Show(opened.message, 5);
  }
  for (const PrefSetting& p : o.prefs) {
    if (auto* i = std::get_if<int>(&p.value)) store.SetInt(p.key, *i);
    else if (auto* f = std::get_if<float>(&p.value)) store.SetFloat(p.key, *f);
    else store.SetString(p.key, std::get<std::string>(p.value));
  }
  store.CommitFrame();

  const int seed = o.seed ? *o.seed : int(std::random_device{}() & 0x7fffffff);
  Random::InitState(seed);
  StoreCommit commit(store, rt->Service<Notice>());
  rt->AddHook(&commit);
  AppLifecycle lifecycle(*rt, store);
  auto pause = [&](bool paused) { lifecycle.SetPaused(paused); };

  // ---- the game ----
  // The widgets by path until the game registers a "ui" section of its own.
  StateDump::Register("ui", [&] { return rt->Service<UiSystem>().DumpState(); });
  std::string start = RegisterGame(*rt);
  long long frames = 0;
  bool reached = false;
  StateDump::Register("scene", [&] { return Json(rt->activeScene().name()); });
  StateDump::Register("prefs", [&] { return PrefsJson(store); });
  StateDump::Register("services", [&] { return ServicesJson(*rt); });
  StateDump::Register("run", [&] {
    Json run{{"seed", seed}, {"frames", frames}, {"seconds", rt->time().unscaledTime}, {"screen", {Screen::width(), Screen::height()}}};
    if (until.kind != UntilTarget::None) run["until"] = {{"state", o.until}, {"reached", reached}};
    return run;
  });
  if (until.kind == UntilTarget::GameState && !rt->Service<AutomationHooks>().Reached(until.name)) {
    return Refuse("--until " + until.name + ": not a state this game knows (a game state, level:N or scene:NAME)");
  }
  if (start.empty()) {
    rt->RegisterScene(kPlaceholderScene, [](SceneBuild&) {});
    start = kPlaceholderScene;
  } else if (!rt->HasScene(start)) {
    Log::Error("the game starts in scene '" + start + "', which it did not register");
    return 1;
  }
  rt->LoadSceneImmediately(start);
  if (o.autoplay && !rt->Service<AutomationHooks>().StartAutoplay(o.autoplaySkill, seed))
    Log::Warning("--autoplay: this build has no autoplay bot yet");

  // ---- frames ----
  FrontEndOptions view{o.windowWidth, o.windowHeight, o.screenshot, o.screenshotAt, o.gles};
  if (o.windowWidth > 0) Screen::SetSize(o.windowWidth, o.windowHeight);
  // A run without --headless opens the window; where none can be had (no display, or a build
  // without SDL2) it is a headless one at the speed of real time.
  std::unique_ptr<FrontEnd> frontEnd;
#ifdef WB_HAS_DESKTOP
  if (!o.headless) {
    std::string why;
    std::unique_ptr<DesktopFrontEnd> desktop = DesktopFrontEnd::Open(view, pause, &why);
    if (desktop) {
      desktop->SetLifecycle(lifecycle);
      services.SetStartsPrograms(true);
      frontEnd = std::move(desktop);
    } else {
      std::fprintf(stderr, "wardlebow: no window (%s); running headless in real time (Ctrl-C stops)\n", why.c_str());
    }
  }
#else
  if (!o.headless) std::fprintf(stderr, "wardlebow: this build has no window; running headless in real time (Ctrl-C stops)\n");
#endif
  if (!frontEnd) {
    // Without a window nothing is drawn: a picture cannot be had, and a run that promised one fails.
    if (!o.screenshot.empty())
      return Refuse("--screenshot " + o.screenshot + ": no window could be opened, so nothing is drawn to take a picture of "
                    "(without a display, run it under xvfb-run)");
    frontEnd = std::make_unique<HeadlessFrontEnd>(!o.headless);
  }
  AppScriptSink sink(*rt, pause);
  std::unique_ptr<ScriptRunner> runner;
  if (!script.empty()) runner = std::make_unique<ScriptRunner>(script, sink);

  g_stopSignal = false;
  CatchStopSignals();
  // A picture at a time, with nothing else to say when to stop, ends the run once it is taken.
  const bool stopAtPicture = o.screenshotAt && !o.frames && !o.maxSeconds && until.kind == UntilTarget::None;
  while (!g_stopSignal && !rt->quitRequested()) {
    if ((reached = Reached(until, *rt))) break;
    if (stopAtPicture && frontEnd->ScreenshotTaken()) break;
    if (o.frames && frames >= *o.frames) break;
    if (o.maxSeconds && rt->time().unscaledTime >= *o.maxSeconds - 1e-9) break;
    if (!frontEnd->PumpEvents(*rt)) break;
    if (runner) {
      runner->Advance(rt->time().unscaledTime, frontEnd->NextFrameSeconds(*rt));
      if (runner->failures() > 0) break;  // what follows in the script would play against the wrong screen
    }
    frontEnd->RunFrame(*rt);
    ++frames;
    frontEnd->Present(*rt);
  }
  if (!reached) reached = Reached(until, *rt);
  const bool finished = frontEnd->Finish(*rt);
  store.Flush();  // the last frames' writes are on the disk before the game says it is done

  // ---- the end ----
  int code = finished ? 0 : 1;
  if (runner && runner->failures() > 0) {
    std::fprintf(stderr, "wardlebow: --script %s: %s; the run stopped there\n", o.script.c_str(), runner->firstFailure().c_str());
    code = 1;
  }
  if (until.kind != UntilTarget::None && !reached) {
    std::fprintf(stderr, "wardlebow: --until %s: not reached after %lld frames (%.2f s)\n", o.until.c_str(), frames,
                 rt->time().unscaledTime);
    code = 1;
  }
  if (!o.dumpState.empty()) {
    Json dump = rt->Service<StateDump>().Collect();
    if (!WriteDump(o.dumpState, dump)) {
      Log::Error("--dump-state " + o.dumpState + ": cannot write it");
      code = 1;
    }
  }
  rt.reset();  // scenes tear down; what their hooks store is committed below
  store.Close();
  return code;
}

}  // namespace wb
