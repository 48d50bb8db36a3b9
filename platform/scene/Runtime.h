#pragma once
// Runtime: the engine's frame loop and the owner of the scenes, the routine scheduler, the time
// state and the global services. One is current at a time (tests make their own); the game
// reaches it through the free functions of platform/Scene.h and platform/Time.h.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/FrameHook.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

namespace wb {

struct RuntimeOptions {
  float frameTime = 1.0f / 60.0f;  // headless frame length, seconds
  float fixedDeltaTime = 0.02f;    // physics step, seconds
  // Catch-up bounds. A frame runs at most maxFixedStepsPerFrame physics steps (the rest of one
  // long frame, a hitch, is skipped by the physics). It also starts no further step once its
  // steps have taken maxFixedStepSeconds of real time (the first due step always runs), and the
  // time it could not step is taken off the game clock: a device too slow for the physics plays
  // in slow motion instead of falling ever further behind.
  int maxFixedStepsPerFrame = 5;
  float maxFixedStepSeconds = 0;      // 0 = no time bound (headless runs, which must not depend on the machine)
  float maximumDeltaTime = 1.0f / 3.0f;
  std::function<double()> stepClock = nullptr;  // seconds, for the step budget; null = the steady clock
};

// Progress of a background scene load. Progress climbs to 0.9 while the scene is built, holds
// there while allowSceneActivation is false, and reaches 1 with isDone when it has become active.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// Builds a scene: adds steps that each create part of it. A load at once runs them all; a
// background load runs one per frame.
class SceneBuild {
 public:
  void Step(std::function<void()> step) { steps_.push_back(std::move(step)); }
 private:
  friend class Runtime;
  std::vector<std::function<void()>> steps_;
};
using SceneBuilder = std::function<void(SceneBuild&)>;

struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
  double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
  uint64_t frameCount = 0, fixedStepCount = 0;
  double droppedTime = 0;  // game time the step time bound took off the clock, in all
  bool inFixedStep = false;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();  // the most recently made live Runtime
  static bool HasCurrent();

  // ---- frames ----
  void Frame();                    // one frame of options().frameTime (headless)
  void Frame(float realDelta);     // one frame of measured length (desktop)
  void Frames(int count) { for (int i = 0; i < count; ++i) Frame(); }
  const RuntimeOptions& options() const { return options_; }
  TimeState& time() { return time_; }

  // ---- scenes ----
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }   // objects that survive loads
  Scene& templates() { return *templates_; }           // never running
  Scene& buildTarget();                                // where new objects go
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  void LoadScene(const std::string& name);  // replaces the active scene at the end of the frame
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds the scene at once and makes it active now (start-up, tests).
  void LoadSceneImmediately(const std::string& name);

  // ---- services and hooks ----
  // A global service made on first use; T derives from FrameHook and takes Runtime& in its ctor.
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    services_.emplace(typeid(T), std::move(made));
    serviceOrder_.push_back(&ref);
    return ref;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // A hook owned elsewhere (the app's store commit, a renderer). Remove it before it dies.
  void AddHook(FrameHook* hook) { hooks_.push_back(hook); }
  void RemoveHook(FrameHook* hook);

  RoutineScheduler& routines() { return routines_; }

  // ---- application ----
  void SetPaused(bool paused);   // OnApplicationPause(paused) to every live component
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- used by the scene classes ----
  void OnLive(Component& c);     // became active and enabled
  void OnUnlive(Component& c);
  void QueueDestroy(GameObject& object, float delay);
  void QueueDestroy(Component& component);
  void MakePersistent(GameObject& object);  // DontDestroyOnLoad
  static bool CallHook(Component& c, void (Component::*hook)(), const char* what);

 private:
  void RunPhase(FramePhase phase, float dt);
  void FixedSteps();
  void UpdatePass(int list, void (Component::*hook)(), const char* what);
  void CompactLists();
  void RunStarts();
  void EndOfFrame();
  void SwitchTo(std::unique_ptr<Scene> next);
  void AdvanceBackgroundLoad();
  RoutineScheduler::Clock Clock() const;

  RuntimeOptions options_;
  TimeState time_;
  float fixedAccumulator_ = 0;
  std::unique_ptr<Scene> active_, persistent_, templates_;
  std::map<std::string, SceneBuilder> builders_;
  std::unordered_map<std::type_index, std::unique_ptr<FrameHook>> services_;
  std::vector<FrameHook*> serviceOrder_;
  std::vector<FrameHook*> hooks_;
  RoutineScheduler routines_;

  std::vector<Component*> lists_[3];  // Update, LateUpdate, FixedUpdate; null marks a hole
  bool listHoles_ = false;
  std::vector<Component*> startQueue_;
  struct PendingDestroy { ObjectId object; double at; };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<ObjectId> pendingComponentDestroy_;

  std::string pendingLoad_;
  struct BackgroundLoad {
    std::string name;
    std::unique_ptr<Scene> scene;
    SceneBuild build;
    size_t next = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  std::unique_ptr<BackgroundLoad> background_;
  Scene* buildOverride_ = nullptr;
  bool quitRequested_ = false;
  Runtime* previous_ = nullptr;
  friend class ScopedBuildTarget;
};

// New objects go into `scene` while this lives (content building templates, scene steps).
class ScopedBuildTarget {
 public:
  explicit ScopedBuildTarget(Scene& scene);
  ~ScopedBuildTarget();
 private:
  Scene* previous_;
};

}  // namespace wb
