/*
 * Runs tweens held in pooled records, each known by its slot number. Make fills a slot and lists
 * it in running_; OnPhase steps the listed tweens that are not paused, with their callbacks, and
 * packs the list. Step, Complete and Kill only mark a tween Dead: the pass alone frees slots, so a
 * record stays valid while its callbacks run. Tweens made while stepping_ is set wait in incoming_
 * until the pass ends.
 */
#include "platform/tween/TweenService.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/scene/Runtime.h"
#include "platform/tween/TweenRecord.h"

namespace wb {
namespace {

// Returns false when f throws. Stopping the exception here lets OnPhase finish packing running_
// and clear stepping_.
template <class F>
bool Guarded(const TweenRecord& t, const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("tween ") + what + (t.hasId ? " (id " + std::to_string(t.id) + ")" : "") + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("tween ") + what + (t.hasId ? " (id " + std::to_string(t.id) + ")" : "") + " failed");
  }
  return false;
}

}  // namespace

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {}
// Defined here because destroying chunks_ needs the whole TweenRecord type, which the header only
// declares.
TweenService::~TweenService() = default;

TweenService& TweenService::Get() { return Runtime::Current().Service<TweenService>(); }
TweenService* TweenService::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().FindService<TweenService>() : nullptr;
}

// With 256 slots to a block, slot 300 is entry 44 of block 1.
TweenRecord& TweenService::At(uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
const TweenRecord& TweenService::At(uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }

uint32_t TweenService::TakeSlot() {
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
    slotCount_ += kChunk;
    // Room for every slot up front, so the pass that frees and merges never allocates.
    free_.reserve(slotCount_);
    running_.reserve(slotCount_);
    incoming_.reserve(slotCount_);
    // Pushed from the highest down, so the back of free_ gives the lowest first: 0, then 1, from
    // the first block.
    for (uint32_t s = slotCount_; s-- > slotCount_ - kChunk;) free_.push_back(s);
  }
  uint32_t slot = free_.back();
  free_.pop_back();
  return slot;
}

TweenHandle TweenService::Make(TweenDef def) {
  uint32_t slot = TakeSlot();
  TweenRecord& t = At(slot);
  // Every tween moves the seed on, shake or not, so a shake's seed depends on how many tweens were
  // made before it.
  nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
  t.Setup(std::move(def), nextSeed_);
  (stepping_ ? incoming_ : running_).push_back(slot);
  // The index is slot + 1, which leaves 0 for the empty handle that Resolve turns away.
  return TweenHandle{slot + 1, t.generation};
}

TweenRecord* TweenService::Resolve(TweenHandle handle) {
  if (handle.index == 0 || handle.index > slotCount_) return nullptr;
  TweenRecord& t = At(handle.index - 1);
  // The generation rejects a handle whose slot has since been reused; the state rejects a tween
  // that ended but still holds its slot.
  return (t.generation == handle.generation && t.state == TweenState::Alive) ? &t : nullptr;
}

// ---- the pass ---------------------------------------------------------------------------------

void TweenService::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Tweens) return;
  const float unscaledDt = runtime_.time().unscaledDeltaTime;
  stepping_ = true;
  size_t kept = 0;
  for (size_t i = 0; i < running_.size(); ++i) {
    uint32_t slot = running_[i];
    TweenRecord& t = At(slot);  // blocks never move, so this survives tweens made in callbacks
    if (t.state == TweenState::Alive && !t.paused) Step(t, t.unscaled ? unscaledDt : dt);
    // Tested again because Step or a callback may have ended it. kept never passes i, so packing
    // overwrites only entries already read: 4, 7, 9 with 7 dead becomes 4, 9.
    if (t.state == TweenState::Alive) running_[kept++] = slot;
    else Free(slot);
  }
  running_.resize(kept);
  stepping_ = false;
  running_.insert(running_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
}

void TweenService::Step(TweenRecord& t, float dt) {
  if (!t.TargetAlive()) {  // its target died with its scene or was destroyed: no callbacks
    t.state = TweenState::Dead;
    return;
  }
  TweenRecord::Progress progress = TweenRecord::Progress::Waiting;
  if (!Guarded(t, "step", [&] { progress = t.Advance(dt); })) {
    t.state = TweenState::Dead;
    return;
  }
  if (progress == TweenRecord::Progress::Waiting) return;
  if (t.onUpdate) RunOnUpdate(t);
  // OnUpdate may have killed or completed the tween, and then OnComplete must not run from here.
  if (progress == TweenRecord::Progress::Ended && t.state == TweenState::Alive) Finish(t);
}

// Run from a local: the callback may set a new OnUpdate on its own tween. Moving a
// std::function never allocates.
void TweenService::RunOnUpdate(TweenRecord& t) {
  std::function<void()> fn = std::move(t.onUpdate);
  // A moved-from std::function has unspecified content, so it is emptied by hand; the test below
  // can then tell whether the callback set a new one. While it is empty, a Complete from inside
  // the callback cannot run it again.
  t.onUpdate = nullptr;
  Guarded(t, "OnUpdate", fn);
  if (!t.onUpdate && t.state == TweenState::Alive) t.onUpdate = std::move(fn);
}

void TweenService::Finish(TweenRecord& t) {
  t.state = TweenState::Dead;  // first, so a callback that kills or completes it again does nothing
  std::function<void()> done = std::move(t.onComplete);
  t.onComplete = nullptr;
  if (done) Guarded(t, "OnComplete", done);
}

void TweenService::Free(uint32_t slot) {
  TweenRecord& t = At(slot);
  t.Clear();
  ++t.generation;
  // The counter wraps to 0 after 4294967295; going on to 1 keeps 0 out of use.
  if (t.generation == 0) t.generation = 1;
  free_.push_back(slot);
}

// ---- one tween --------------------------------------------------------------------------------

void TweenService::Complete(TweenRecord& t) {
  // Neither the pause nor a remaining delay is looked at: the end value is written and the
  // callbacks run at once, inside the caller's call.
  if (t.state != TweenState::Alive) return;
  if (!t.TargetAlive()) {
    t.state = TweenState::Dead;
    return;
  }
  if (!Guarded(t, "complete", [&] { t.JumpToEnd(); })) {
    t.state = TweenState::Dead;
    return;
  }
  if (t.onUpdate) RunOnUpdate(t);
  if (t.state == TweenState::Alive) Finish(t);
}

void TweenService::Kill(TweenRecord& t, bool complete) {
  if (complete) Complete(t);
  t.state = TweenState::Dead;  // its slot is freed at the next pass
}

// ---- by id or target ----------------------------------------------------------------------------

template <class Match, class Act>
int TweenService::ForEach(Match match, Act act) {
  int count = 0;
  // Only the tweens live on entry, by index: an OnComplete run by act may make tweens (with the
  // same id, say) that must neither be touched nor invalidate the walk.
  const size_t sizes[2] = {running_.size(), incoming_.size()};
  std::vector<uint32_t>* lists[2] = {&running_, &incoming_};
  for (int l = 0; l < 2; ++l)
    for (size_t i = 0; i < sizes[l]; ++i) {
      std::vector<uint32_t>* list = lists[l];
      TweenRecord& t = At((*list)[i]);
      // The state is read afresh for each entry, since a callback run by an earlier act may have
      // ended this one. A tween whose target is gone is left uncounted for the pass to end.
      if (t.state == TweenState::Alive && match(t) && t.TargetAlive()) {
        ++count;
        act(t);
      }
    }
  return count;
}

namespace {
// Without the hasId test, a search for id 0 would also match tweens that were given no id, as 0 is
// the default.
auto ById(int id) { return [id](const TweenRecord& t) { return t.hasId && t.id == id; }; }
auto ByTarget(const Object* target) {
  // A null target gives an empty id, which the matcher refuses; otherwise Kill(nullptr) would end
  // every tween made without a target.
  ObjectId want = target ? target->id() : ObjectId{};
  return [want](const TweenRecord& t) { return want && t.target == want; };
}
}  // namespace

int TweenService::Kill(int id, bool complete) { return ForEach(ById(id), [&](TweenRecord& t) { Kill(t, complete); }); }
int TweenService::Kill(const Object* target, bool complete) {
  return ForEach(ByTarget(target), [&](TweenRecord& t) { Kill(t, complete); });
}
int TweenService::KillAll(bool complete) {
  return ForEach([](const TweenRecord&) { return true; }, [&](TweenRecord& t) { Kill(t, complete); });
}
int TweenService::Pause(int id) { return ForEach(ById(id), [](TweenRecord& t) { t.paused = true; }); }
int TweenService::Pause(const Object* target) { return ForEach(ByTarget(target), [](TweenRecord& t) { t.paused = true; }); }
int TweenService::Play(int id) { return ForEach(ById(id), [](TweenRecord& t) { t.paused = false; }); }
int TweenService::Play(const Object* target) { return ForEach(ByTarget(target), [](TweenRecord& t) { t.paused = false; }); }
int TweenService::Complete(int id) { return ForEach(ById(id), [&](TweenRecord& t) { Complete(t); }); }
int TweenService::Complete(const Object* target) {
  return ForEach(ByTarget(target), [&](TweenRecord& t) { Complete(t); });
}

template <class Match>
int TweenService::Count(Match match) const {
  int count = 0;
  for (const std::vector<uint32_t>* list : {&running_, &incoming_})
    for (uint32_t slot : *list) {
      const TweenRecord& t = At(slot);
      if (t.state == TweenState::Alive && match(t) && t.TargetAlive()) ++count;
    }
  return count;
}

bool TweenService::IsTweening(int id) const { return Count(ById(id)) > 0; }
bool TweenService::IsTweening(const Object* target) const { return Count(ByTarget(target)) > 0; }
int TweenService::ActiveCount() const { return Count([](const TweenRecord&) { return true; }); }

}  // namespace wb
