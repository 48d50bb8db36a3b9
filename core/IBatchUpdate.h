#pragma once
// IBatchUpdate: an object stepped once per frame by UpdateManager instead of by its own Update
// (enemies and flying arrows). An implementer that dies while registered leaves the scheduler on
// its own, so a forgotten deregistration can never call into a destroyed object.

namespace wb {

class IBatchUpdate {
 public:
  virtual void BatchUpdate() = 0;

 protected:
  IBatchUpdate() = default;
  IBatchUpdate(const IBatchUpdate&) = default;  // a copy starts unregistered
  IBatchUpdate& operator=(const IBatchUpdate&) = default;
  virtual ~IBatchUpdate();
};

}  // namespace wb
