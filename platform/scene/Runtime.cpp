/*
 * Drives the game: owns the active, persistent and template scenes, the services, the routines and
 * the clock. Frame advances time, then runs input, fixed steps, Start, Update, routines, tweens,
 * animation, LateUpdate and render, in that order. Components join and leave the hook lists
 * through OnLive and OnUnlive. Requests made through Destroy and LoadScene are only queued, and
 * EndOfFrame carries them out when no pass is walking those lists. Destroy, SceneManager and Time
 * forward to the runtime in g_current.
 */
#include "platform/scene/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace wb {
namespace {
Runtime* g_current = nullptr;
// Positions in lists_ and listIndex_; the bits table in OnLive must keep the same order.
constexpr int kUpdate = 0, kLate = 1, kFixed = 2;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  previous_ = g_current;
  g_current = this;
  active_ = std::make_unique<Scene>("Untitled", true);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
  templates_ = std::make_unique<Scene>("Templates", false);
}

Runtime::~Runtime() {
  Runtime* saved = g_current;
  g_current = this;  // teardown hooks may reach the runtime
  if (background_) background_->scene->Teardown();
  background_.reset();
  // All three are torn down before the first is freed, and services_ goes last, because teardown
  // hooks can still reach them.
  active_->Teardown();
  persistent_->Teardown();
  templates_->Teardown();
  active_.reset();
  persistent_.reset();
  templates_.reset();
  services_.clear();
  g_current = (saved == this) ? previous_ : saved;
}

Runtime& Runtime::Current() { return *g_current; }
bool Runtime::HasCurrent() { return g_current != nullptr; }

Scene& Runtime::buildTarget() { return buildOverride_ ? *buildOverride_ : *active_; }

ScopedBuildTarget::ScopedBuildTarget(Scene& scene) : previous_(Runtime::Current().buildOverride_) {
  Runtime::Current().buildOverride_ = &scene;
}
ScopedBuildTarget::~ScopedBuildTarget() { Runtime::Current().buildOverride_ = previous_; }

// Keeps an exception in one component's hook from ending the pass for the others; false reports
// that it threw.
bool Runtime::CallHook(Component& c, void (Component::*hook)(), const char* what) {
  try {
    (c.*hook)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(c.TypeName()) + "." + what + " on '" + std::string(c.name()) + "': " + e.what());
  } catch (...) {
    Log::Error(std::string(c.TypeName()) + "." + what + " on '" + std::string(c.name()) + "' failed");
  }
  return false;
}

// ---- lists ------------------------------------------------------------------------------------

void Runtime::OnLive(Component& c) {
  static constexpr uint8_t bits[3] = {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate};
  // A negative listIndex_ means not in that list, so a component can't enter one twice. The stored
  // position lets OnUnlive clear the entry without a search.
  for (int k = 0; k < 3; ++k)
    if ((c.hooks_ & bits[k]) && c.listIndex_[k] < 0) {
      c.listIndex_[k] = int32_t(lists_[k].size());
      lists_[k].push_back(&c);
    }
  if (!c.started_) startQueue_.push_back(&c);
}

void Runtime::OnUnlive(Component& c) {
  for (int k = 0; k < 3; ++k)
    if (c.listIndex_[k] >= 0) {
      // Set to null, not erased: a pass may be walking this list by index, and erasing would shift
      // components it has yet to reach.
      lists_[k][size_t(c.listIndex_[k])] = nullptr;
      c.listIndex_[k] = -1;
      listHoles_ = true;
    }
  if (!c.started_) {
    auto it = std::find(startQueue_.begin(), startQueue_.end(), &c);
    if (it != startQueue_.end()) *it = nullptr;
  }
}

void Runtime::CompactLists() {
  if (!listHoles_) return;
  for (int k = 0; k < 3; ++k) {
    auto& l = lists_[k];
    size_t j = 0;
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i]) {
        // Order is kept: [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
        l[i]->listIndex_[k] = int32_t(j);
        l[j++] = l[i];
      }
    l.resize(j);
  }
  listHoles_ = false;
}

void Runtime::RunStarts() {
  // Start may enable further components; they join the queue and start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c || c->started_ || !c->live_) continue;
    // Set before the call, so a Start that throws isn't run again and the component still gets its
    // updates.
    c->started_ = true;
    CallHook(*c, &Component::Start, "Start");
  }
  startQueue_.clear();
}

void Runtime::UpdatePass(int list, void (Component::*hook)(), const char* what) {
  auto& l = lists_[list];
  size_t count = l.size();  // components that join during the pass start next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = l[i];
    // Components whose Start hasn't run are passed over, so Start comes before the first
    // FixedUpdate, Update or LateUpdate.
    if (c && c->started_) CallHook(*c, hook, what);
  }
  CompactLists();
}

// ---- the frame ----------------------------------------------------------------------------------

RoutineScheduler::Clock Runtime::Clock() const {
  return {time_.time, time_.unscaledTime, time_.frameCount, time_.fixedStepCount};
}

// Services come first, then the systems of the active and the persistent scene, then the frame
// hooks. The lists are walked by index and their size is read again each turn, so they may grow
// during a phase.
void Runtime::RunPhase(FramePhase phase, float dt) {
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnPhase(phase, dt);
  active_->RunSystems(phase, dt);
  persistent_->RunSystems(phase, dt);
  for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->OnPhase(phase, dt);
}

void Runtime::RemoveHook(FrameHook* hook) { hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end()); }

void Runtime::FixedSteps() {
  const float step = time_.fixedDeltaTime;
  // Scaled time is saved up and spent in whole steps: with a step of 0.02 and 0.05 saved, two
  // steps run and 0.01 carries over to the next frame.
  fixedAccumulator_ += time_.deltaTime;
  auto now = [this] {
    if (options_.stepClock) return options_.stepClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  const double started = now();
  int steps = 0;
  bool outOfTime = false;
  // The small tolerance keeps 1/60 s frames from drifting a step late through rounding.
  while (fixedAccumulator_ >= step - 1e-6f && steps < options_.maxFixedStepsPerFrame) {
    // The time budget is checked from the second step on, so it can't hold back the first step,
    // however slow the steps are.
    if (steps > 0 && options_.maxFixedStepSeconds > 0 && now() - started >= options_.maxFixedStepSeconds) {
      outOfTime = true;
      break;
    }
    fixedAccumulator_ -= step;
    ++steps;
    // Makes Time::deltaTime return the fixed step to code run inside it.
    time_.inFixedStep = true;
    time_.fixedTime += step;
    ++time_.fixedStepCount;
    RunPhase(FramePhase::PhysicsStep, step);
    UpdatePass(kFixed, &Component::FixedUpdate, "FixedUpdate");
    routines_.TickFixed(Clock());
    time_.inFixedStep = false;
  }
  if (outOfTime) {
    // The steps took their share of real time: the rest of this frame never happens, for the
    // physics and the game clock alike, so the game slows down and the two stay together.
    const float kept = std::fmod(fixedAccumulator_, step);
    // With a step of 0.02 and 0.07 left, 0.01 is kept and 0.06 dropped. unscaledTime and realtime
    // are not reduced.
    const float dropped = fixedAccumulator_ - kept;
    fixedAccumulator_ = kept;
    time_.deltaTime = std::max(0.0f, time_.deltaTime - dropped);
    time_.time -= dropped;
    time_.droppedTime += dropped;
  } else if (steps == options_.maxFixedStepsPerFrame) {
    fixedAccumulator_ = std::min(fixedAccumulator_, step * 0.5f);  // one long frame (a hitch): its rest is skipped
  }
}

void Runtime::Frame() { Frame(options_.frameTime); }

void Runtime::Frame(float realDelta) {
  Runtime* saved = g_current;
  g_current = this;
  // With a realDelta of 2.0, a maximum of 0.1 and a timeScale of 0.5, realtime gains 2.0,
  // unscaledTime 0.1 and time 0.05.
  float udt = std::clamp(realDelta, 0.0f, options_.maximumDeltaTime);
  time_.unscaledDeltaTime = udt;
  time_.deltaTime = udt * time_.timeScale;
  time_.realtime += realDelta;
  time_.unscaledTime += udt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  RunPhase(FramePhase::Input, time_.deltaTime);
  FixedSteps();
  RunStarts();
  UpdatePass(kUpdate, &Component::Update, "Update");
  routines_.Tick(Clock());
  RunPhase(FramePhase::Tweens, time_.deltaTime);
  RunPhase(FramePhase::Animation, time_.deltaTime);
  // A second round, so components created by Update, routines or tweens get Start before their
  // first LateUpdate.
  RunStarts();
  UpdatePass(kLate, &Component::LateUpdate, "LateUpdate");
  RunPhase(FramePhase::Render, time_.deltaTime);
  EndOfFrame();
  g_current = saved;
}

void Runtime::QueueDestroy(GameObject& object, float delay) {
  if (delay <= 0) object.destroyPending_ = true;
  // The deadline is in game time, so a delay stands still while timeScale is 0. An id is stored
  // because the object may die earlier by other means.
  pendingDestroy_.push_back({object.id(), time_.time + std::max(0.0f, delay)});
}

void Runtime::QueueDestroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("a Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  pendingComponentDestroy_.push_back(component.id());
}

// Works on the root above the object, so a call on a child moves its root; a root already
// persistent is left alone.
void Runtime::MakePersistent(GameObject& object) {
  Transform& root = object.transform().root();
  Scene* from = root.gameObject().scene();
  if (from == persistent_.get()) return;
  from->roots_.erase(std::remove(from->roots_.begin(), from->roots_.end(), &root), from->roots_.end());
  persistent_->Adopt(root.gameObject());
  persistent_->roots_.push_back(&root);
}

void Runtime::EndOfFrame() {
  for (ObjectId id : pendingComponentDestroy_) {
    auto* c = static_cast<Component*>(ObjectRegistry::Find(id));
    // Already destroyed, for instance because it was queued twice.
    if (!c) continue;
    // Taken off the lists before its hooks run and before list.erase frees it, so the update lists
    // and the start queue keep no dangling pointer. Routines stop between OnDisable and OnDestroy,
    // and OnDestroy runs only with awoken_ set.
    if (c->live_) {
      c->live_ = false;
      OnUnlive(*c);
      CallHook(*c, &Component::OnDisable, "OnDisable");
    }
    if (c->routines_) routines_.StopAllOf(*c);
    if (c->awoken_) {
      c->awoken_ = false;
      CallHook(*c, &Component::OnDestroy, "OnDestroy");
    }
    auto& list = c->gameObject_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
  }
  pendingComponentDestroy_.clear();
  if (!pendingDestroy_.empty()) {
    // Due requests move to a local list first, so a request queued while an object is being
    // destroyed can't change the list being walked. The stable partition keeps them in the order
    // they were made.
    std::vector<PendingDestroy> due;
    auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [&](const PendingDestroy& d) { return d.at > time_.time; });
    due.assign(split, pendingDestroy_.end());
    pendingDestroy_.erase(split, pendingDestroy_.end());
    for (const PendingDestroy& d : due)
      if (auto* g = static_cast<GameObject*>(ObjectRegistry::Find(d.object))) g->scene()->DestroyNow(*g);
  }
  AdvanceBackgroundLoad();
  if (!pendingLoad_.empty()) {
    // Taken out before loading, so a LoadScene call made during the load is kept for the next
    // frame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    LoadSceneImmediately(name);
  }
  RunPhase(FramePhase::EndOfFrame, time_.deltaTime);
}

// ---- scenes -------------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("no scene named '" + name + "'");
    return;
  }
  pendingLoad_ = name;
}

void Runtime::SwitchTo(std::unique_ptr<Scene> next) {
  std::unique_ptr<Scene> old = std::move(active_);
  old->Teardown();
  // Leftover destroy requests for the old scene's objects have nothing to do now.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [](const PendingDestroy& d) { return !ObjectRegistry::Find(d.object); }),
                        pendingDestroy_.end());
  // Set before StartRunning, so code run by it sees the new scene as the active one; the old scene
  // is already freed by then.
  active_ = std::move(next);
  old.reset();
  active_->StartRunning();
}

void Runtime::LoadSceneImmediately(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("no scene named '" + name + "'");
    return;
  }
  background_.reset();  // a load at once supersedes one in the background
  auto scene = std::make_unique<Scene>(name, false);
  SceneBuild build;
  {
    // New objects go to this scene while the scope lasts. A std::exception from the builder or a
    // step is logged and the scene is used as far as it got. The scope ends before SwitchTo.
    ScopedBuildTarget target(*scene);
    try {
      it->second(build);
    } catch (const std::exception& e) {
      Log::Error("building scene '" + name + "': " + e.what());
    }
    for (auto& step : build.steps_) {
      try {
        step();
      } catch (const std::exception& e) {
        Log::Error("building scene '" + name + "': " + e.what());
      }
    }
  }
  SwitchTo(std::move(scene));
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("no scene named '" + name + "'");
    return op;
  }
  // Replaces a background load still under way, whose operation is then no longer advanced. The
  // builder runs now; its steps wait for EndOfFrame, one per frame.
  background_ = std::make_unique<BackgroundLoad>();
  background_->name = name;
  background_->scene = std::make_unique<Scene>(name, false);
  background_->op = op;
  try {
    ScopedBuildTarget target(*background_->scene);
    it->second(background_->build);
  } catch (const std::exception& e) {
    Log::Error("building scene '" + name + "': " + e.what());
  }
  return op;
}

void Runtime::AdvanceBackgroundLoad() {
  if (!background_) return;
  BackgroundLoad& b = *background_;
  size_t total = b.build.steps_.size();
  if (b.next < total) {
    ScopedBuildTarget target(*b.scene);
    try {
      b.build.steps_[b.next]();
    } catch (const std::exception& e) {
      Log::Error("building scene '" + b.name + "': " + e.what());
    }
    ++b.next;
  }
  // Building fills the first 0.9: one of four steps done gives 0.225. The rest follows after the
  // switch, which waits for allowSceneActivation.
  b.op->progress = total ? 0.9f * float(b.next) / float(total) : 0.9f;
  if (b.next >= total && b.op->allowSceneActivation) {
    // Moved out first, so that code run by SwitchTo can begin another background load without
    // replacing this one while it is still in use.
    std::unique_ptr<BackgroundLoad> done = std::move(background_);
    SwitchTo(std::move(done->scene));
    done->op->progress = 1.0f;
    done->op->isDone = true;
  }
}

// ---- application ---------------------------------------------------------------------------------

void Runtime::SetPaused(bool paused) {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    // Collected first, since a callback may add objects or components to the lists being walked.
    std::vector<Component*> live;
    for (auto& g : s->objects_)
      for (auto& c : g->components_)
        if (c->live_) live.push_back(c.get());
    for (Component* c : live) {
      try {
        c->OnApplicationPause(paused);
      } catch (const std::exception& e) {
        Log::Error(std::string(c->TypeName()) + ".OnApplicationPause: " + e.what());
      }
    }
  }
}

// ---- free functions of platform/Scene.h and platform/Time.h -----------------------------------------

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  Scene& target = parent ? *parent->gameObject().scene() : Runtime::Current().buildTarget();
  GameObject* copy = CloneTree(original, target, parent);
  target.RefreshActivation(*copy);
  return copy;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Scene& target = parent ? *parent->gameObject().scene() : Runtime::Current().buildTarget();
  GameObject* copy = CloneTree(original, target, parent);
  // The pose is set before RefreshActivation, so the copy is activated in its final place.
  copy->transform().SetPositionAndRotation(position, rotation);
  target.RefreshActivation(*copy);
  return copy;
}

void Destroy(GameObject* object, float delay) {
  if (object && Runtime::HasCurrent()) Runtime::Current().QueueDestroy(*object, delay);
}

void Destroy(Component* component) {
  if (component && Runtime::HasCurrent()) Runtime::Current().QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object && Runtime::HasCurrent()) Runtime::Current().MakePersistent(*object);
}

namespace {
// The position is the layer number and also the bit in a mask. An empty entry is an unnamed layer,
// which NameToLayer skips.
std::string g_layerNames[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

namespace LayerMask {
int NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!g_layerNames[i].empty() && g_layerNames[i] == name) return i;
  return -1;
}
// The view points into the table, so SetLayerName on that layer can invalidate it.
std::string_view LayerToName(int layer) { return layer >= 0 && layer < 32 ? std::string_view(g_layerNames[layer]) : ""; }
void SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) g_layerNames[layer] = std::move(name);
}
int GetMask(std::initializer_list<std::string_view> names) {
  // Unknown names are left out. Water is 4 and UI is 5, so the two together give 16 + 32 = 48.
  int mask = 0;
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}
}  // namespace LayerMask

namespace SceneManager {
void LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return Runtime::Current().LoadSceneAsync(name); }
Scene& GetActiveScene() { return Runtime::Current().activeScene(); }
}  // namespace SceneManager

namespace Application {
void Quit() { Runtime::Current().Quit(); }
}  // namespace Application

float Time::deltaTime() {
  auto& t = Runtime::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
float Time::time() { return float(Runtime::Current().time().time); }
float Time::unscaledTime() { return float(Runtime::Current().time().unscaledTime); }
float Time::fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
float Time::fixedTime() { return float(Runtime::Current().time().fixedTime); }
float Time::timeScale() { return Runtime::Current().time().timeScale; }
// Takes effect with the next Frame, which computes deltaTime from it at its start.
void Time::SetTimeScale(float s) { Runtime::Current().time().timeScale = std::clamp(s, 0.0f, 100.0f); }
int Time::frameCount() { return int(Runtime::Current().time().frameCount); }
float Time::realtimeSinceStartup() { return float(Runtime::Current().time().realtime); }

}  // namespace wb
