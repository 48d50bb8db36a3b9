/*
 * Runs coroutines in a table of entries addressed by index and generation. Start and StartChild
 * enter a frame and run it to its first wait; an awaitable notes in the promise what it waits for,
 * and Tick or TickFixed resumes the entry once Due agrees. Finish ends it, destroys the frame and
 * wakes a parent waiting on it. Resumed code can call back into the scheduler, so the passes walk
 * by index. Frame memory is recycled through per-thread free lists.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace wb {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.live && e.frame) e.frame.destroy();
}

RoutineHandle RoutineScheduler::Add(ObjectId owner, Routine::Handle frame) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(entries_.size());
    entries_.push_back(Entry{});
    // The free lists never hold more than every entry: growing them with the table keeps routines
    // that end from allocating.
    free_.reserve(entries_.capacity());
    freedThisPass_.reserve(entries_.capacity());
  }
  Entry& e = entries_[index];
  e.frame = frame;
  e.owner = owner;
  e.parent = {};
  e.live = true;
  e.resuming = e.stopRequested = false;
  ++running_;
  order_.push_back(index);
  RoutineHandle h{index, e.generation};
  if (auto* c = static_cast<Component*>(ObjectRegistry::Find(owner))) ++c->routines_;
  frame.promise().scheduler = this;
  frame.promise().self = h;
  frame.promise().wait = Routine::WaitKind::None;
  return h;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  RoutineHandle h = Add(owner.id(), routine.Release());
  Resume(h.index);
  return h;  // stopping it after it ended does nothing
}

// The child takes its parent's owner, so StopAllOf reaches it too. During this first Resume the
// parent's wait is still None, so a child that ends at once doesn't wake the parent through
// Finish; finishedAtOnce reports it instead.
RoutineHandle RoutineScheduler::StartChild(Routine::Handle parent, Routine child, bool& finishedAtOnce) {
  const Entry* p = Get(parent.promise().self);
  ObjectId owner = p ? p->owner : ObjectId{};
  RoutineHandle h = Add(owner, child.Release());
  entries_[h.index].parent = parent.promise().self;
  Resume(h.index);
  finishedAtOnce = !IsRunning(h);
  return h;
}

RoutineScheduler::Entry* RoutineScheduler::Get(RoutineHandle h) {
  if (!h || h.index >= entries_.size()) return nullptr;
  Entry& e = entries_[h.index];
  return (e.live && e.generation == h.generation) ? &e : nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Get(RoutineHandle h) const {
  return const_cast<RoutineScheduler*>(this)->Get(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const { return Get(h) != nullptr; }

void RoutineScheduler::Resume(uint32_t index) {
  Entry& e = entries_[index];
  // A routine already on the call stack must not be resumed again; the language leaves that
  // undefined.
  if (!e.live || e.resuming) return;
  e.resuming = true;
  e.frame.promise().wait = Routine::WaitKind::None;
  e.frame.resume();  // may start or stop other routines; entries_ may grow, so re-read below
  Entry& after = entries_[index];
  after.resuming = false;
  if (after.stopRequested || after.frame.done()) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Entry& e = entries_[index];
  if (!e.live) return;
  RoutineHandle parent = e.parent;
  RoutineHandle self{index, e.generation};
  // Marked dead with a new generation before other code runs, so handles to it are already stale
  // while its children stop and the frame's locals are destroyed.
  e.live = false;
  ++e.generation;
  --running_;
  if (auto* c = static_cast<Component*>(ObjectRegistry::Find(e.owner)); c && c->routines_) --c->routines_;
  Routine::Handle frame = e.frame;
  e.frame = nullptr;
  // Parked here rather than in free_, because order_ still holds the index until a Tick has
  // cleaned up.
  freedThisPass_.push_back(index);
  // Children waited on by this routine die with it.
  for (uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].parent == self) {
      // Unlinked first, so that the child's own Finish finds no parent to wake.
      entries_[i].parent = {};
      Stop({i, entries_[i].generation});
    }
  frame.destroy();
  // The parent goes on inside this call, whether the child ended by itself or was stopped.
  // Comparing the child handle keeps a parent that has moved on to another wait from being woken.
  if (Entry* p = Get(parent)) {
    auto& pp = p->frame.promise();
    if (pp.wait == Routine::WaitKind::Routine && pp.child == self) Resume(parent.index);
  }
}

void RoutineScheduler::Stop(RoutineHandle h) {
  Entry* e = Get(h);
  if (!e) return;
  if (e->resuming) {
    e->stopRequested = true;  // it is running right now; it ends at its next wait
    return;
  }
  Finish(h.index);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  ObjectId id = owner.id();
  for (uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].owner == id) Stop({i, entries_[i].generation});
}

bool RoutineScheduler::Due(const Routine::promise_type& p, bool fixed) const {
  using K = Routine::WaitKind;
  switch (p.wait) {
    case K::Seconds: return !fixed && clock_.time >= p.until;
    case K::RealSeconds: return !fixed && clock_.unscaledTime >= p.until;
    // A wait noted at frame 7 is due once the clock shows 8.
    case K::Frame: return !fixed && clock_.frame > p.step;
    case K::FixedStep: return fixed && clock_.fixedStep > p.step;
    case K::Condition: return !fixed && p.condition && p.condition() == p.conditionValue;
    // WaitForRoutine sets no parent link, so Finish can't wake its caller; the wait ends here,
    // once the handle is stale.
    case K::Routine: return !Get(p.child);
    case K::None: return !fixed;
  }
  return false;
}

void RoutineScheduler::Tick(const Clock& clock) {
  clock_ = clock;
  // Routines started during the pass have already run to their first wait and are looked at from
  // the next Tick on.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = order_[i];
    Entry& e = entries_[index];
    if (!e.live || e.resuming) continue;
    bool due;
    try {
      due = Due(e.frame.promise(), false);
    } catch (const std::exception& ex) {
      Log::Error(std::string("routine condition failed: ") + ex.what());
      Stop({index, e.generation});
      continue;
    }
    if (due) Resume(index);
  }
  // Drop ended routines (and any started this frame that ended) while keeping start order.
  order_.erase(std::remove_if(order_.begin(), order_.end(), [&](uint32_t i) { return !entries_[i].live; }),
               order_.end());
  // Slots freed during the pass are reused only now, so no index stands twice in the order.
  free_.insert(free_.end(), freedThisPass_.begin(), freedThisPass_.end());
  freedThisPass_.clear();
}

// Resumes only routines that wait for a fixed step. Those that end stay in order_, marked not
// live, until Tick drops them.
void RoutineScheduler::TickFixed(const Clock& clock) {
  clock_ = clock;
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = order_[i];
    Entry& e = entries_[index];
    if (e.live && !e.resuming && e.frame.promise().wait == Routine::WaitKind::FixedStep &&
        Due(e.frame.promise(), true))
      Resume(index);
  }
}

// ---- frames ----------------------------------------------------------------------------------------

namespace {
constexpr std::size_t kFrameGrain = 64, kFrameShelves = 32;  // sizes kept: up to 2 KB, by 64 bytes
struct FreeFrame {
  FreeFrame* next;
};
struct FrameShelves {
  FreeFrame* heads[kFrameShelves] = {};
  ~FrameShelves();
};
thread_local bool t_shelvesGone = false;  // trivially destroyed: still readable after ~FrameShelves
thread_local FrameShelves t_shelves;
FrameShelves::~FrameShelves() {
  t_shelvesGone = true;
  for (FreeFrame*& head : heads)
    while (FreeFrame* f = head) {
      head = f->next;
      ::operator delete(f);
    }
}
// Rounds up to whole grains: 100 bytes give shelf 2, a 128-byte block. The last shelf is 31, so
// blocks of up to 1984 bytes are kept.
std::size_t ShelfOf(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t shelf = ShelfOf(size);
  if (shelf >= kFrameShelves || t_shelvesGone) return ::operator new(size);
  if (FreeFrame* f = t_shelves.heads[shelf]) {
    t_shelves.heads[shelf] = f->next;
    return f;
  }
  // The whole shelf size, not just size: once released, the block may serve a larger frame of the
  // same shelf.
  return ::operator new(shelf * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t shelf = ShelfOf(size);
  if (shelf >= kFrameShelves || t_shelvesGone) {
    ::operator delete(frame);
    return;
  }
  // The free block's own first bytes hold the link, so the list needs no memory. The size is the
  // one operator new was given, which leads back to the same shelf.
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_shelves.heads[shelf];
  t_shelves.heads[shelf] = f;
}

// ---- awaitables -------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // Rethrows the current exception to learn its type. It is logged and not passed on, so the
  // coroutine goes to its final suspend point and the scheduler's pass continues.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Awaiting a routine starts it as a child. False means it has already ended and the parent runs on
// without suspending. pp stays valid even if the child stops the parent, because Stop only flags a
// routine that is being resumed.
bool Routine::await_suspend(Handle parent) {
  auto& pp = parent.promise();
  bool finished = false;
  RoutineHandle child = pp.scheduler->StartChild(parent, std::move(*this), finished);
  if (finished) return false;
  pp.wait = WaitKind::Routine;
  pp.child = child;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Seconds;
  // At time 2.0 with seconds 0.5, until is 2.5, and the first Tick at or past that resumes the
  // routine.
  p.until = p.scheduler->clock().time + double(seconds);
  // Zero or negative still waits one frame.
  if (seconds <= 0) { p.wait = Routine::WaitKind::Frame; p.step = p.scheduler->clock().frame; }
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::RealSeconds;
  p.until = p.scheduler->clock().unscaledTime + double(seconds);
  if (seconds <= 0) { p.wait = Routine::WaitKind::Frame; p.step = p.scheduler->clock().frame; }
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Frame;
  p.step = p.scheduler->clock().frame;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::FixedStep;
  p.step = p.scheduler->clock().fixedStep;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Condition;
  // Moved into the promise, where Due can call it on each Tick; conditionValue is the result that
  // ends the wait.
  p.condition = std::move(condition);
  p.conditionValue = value;
}

bool WaitForRoutine::await_ready() const { return !handle; }

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  if (!p.scheduler->IsRunning(handle)) return false;
  p.wait = Routine::WaitKind::Routine;
  p.child = handle;
  return true;
}

}  // namespace wb
