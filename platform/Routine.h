#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning Routine, started
// with Component::StartCoroutine, which runs it at once up to its first wait and returns a handle.
// Inside it:
//   co_await WaitForSeconds(1.5f);          // scaled seconds; 0 resumes on the next frame
//   co_await WaitForSecondsRealtime(1.0f);  // unscaled seconds
//   co_await NextFrame();                   // one frame
//   co_await WaitForFixedUpdate();          // one physics step
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherRoutine();                // runs it as a child and waits for it to end
// A routine stops when the object of its component is deactivated or destroyed; stopping an
// ended or empty handle does nothing. Waits by scaled time halt while the time scale is 0.
// Capture nothing by reference that may die before the routine: its frame outlives the call.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace wb {

class Component;
class RoutineScheduler;

struct RoutineHandle {
  uint32_t index = 0, generation = 0;  // 0: empty
  explicit operator bool() const { return index != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frame, FixedStep, Condition, Routine };
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames are kept for reuse by size (up to 2 KB, per thread): a routine started after one of
    // its size has ended allocates nothing, as pooled arrows start several with every shot.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    // What the routine waits for; set by the awaitables, read by the scheduler.
    WaitKind wait = WaitKind::None;
    double until = 0;               // Seconds / RealSeconds: absolute clock value
    uint64_t step = 0;              // Frame / FixedStep: the counter value it waits past
    std::function<bool()> condition;
    bool conditionValue = true;     // WaitUntil: resume when condition() == conditionValue
    RoutineHandle child;            // Routine: resume when this one has ended
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() { Handle h = handle_; handle_ = nullptr; return h; }
  explicit operator bool() const { return bool(handle_); }

  // Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Takes a named callable only: GCC 12 destroys the temporaries of a co_await expression twice, so
// a lambda written inside the co_await that owns something (a shared_ptr capture) would be freed
// twice. Write `auto done = [op] { return op->isDone; }; co_await WaitUntil(done);`.
struct WaitUntil {
  std::function<bool()> condition;
  bool value = true;
  template <class F>
  explicit WaitUntil(F& c, bool v = true) : condition(c), value(v) {}
  template <class F>
  WaitUntil(F&& c, bool v = true) requires(!std::is_lvalue_reference_v<F>) = delete;
  bool await_ready() const { return condition && condition() == value; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  template <class F>
  explicit WaitWhile(F& c) : WaitUntil(c, false) {}
  template <class F>
  WaitWhile(F&& c) requires(!std::is_lvalue_reference_v<F>) = delete;
};

// Waits until a routine started elsewhere has ended (or was stopped).
struct WaitForRoutine {
  RoutineHandle handle;
  explicit WaitForRoutine(RoutineHandle h) : handle(h) {}
  bool await_ready() const;
  bool await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace wb
