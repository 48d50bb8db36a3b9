#pragma once
// Runs the timed routines of every component: resumes each whose wait is over, once per frame
// after Update (and after each physics step for WaitForFixedUpdate). Owned by the Runtime.

#include <vector>

#include "platform/Routine.h"
#include "platform/scene/Object.h"

namespace wb {

class RoutineScheduler {
 public:
  struct Clock {
    double time = 0, unscaledTime = 0;
    uint64_t frame = 0, fixedStep = 0;
  };

  RoutineHandle Start(Component& owner, Routine routine);  // runs it to its first wait
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const { return running_; }

  void Tick(const Clock& clock);       // after Update
  void TickFixed(const Clock& clock);  // after each physics step's FixedUpdate
  const Clock& clock() const { return clock_; }

  // Used by the awaitables.
  RoutineHandle StartChild(Routine::Handle parent, Routine child, bool& finishedAtOnce);

  ~RoutineScheduler();

 private:
  struct Entry {
    Routine::Handle frame;
    ObjectId owner;
    RoutineHandle parent;  // a routine waiting for this one
    uint32_t generation = 1;
    bool live = false;
    bool resuming = false;
    bool stopRequested = false;
  };
  RoutineHandle Add(ObjectId owner, Routine::Handle frame);
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  bool Due(const Routine::promise_type& p, bool fixed) const;
  Entry* Get(RoutineHandle h);
  const Entry* Get(RoutineHandle h) const;

  std::vector<Entry> entries_{Entry{}};  // [0] unused: index 0 is the empty handle
  std::vector<uint32_t> free_;
  std::vector<uint32_t> freedThisPass_;
  std::vector<uint32_t> order_;          // live entries in start order
  size_t running_ = 0;
  Clock clock_;
};

}  // namespace wb
