#pragma once
// UpdateManager: the per-frame batch tick of the gameplay scene. Every frame it calls BatchUpdate
// once on each registered enemy, then on each registered arrow. Registering and deregistering
// are O(1) and a pass allocates nothing. Changes made during a pass are safe: a removed member is
// not called again in that pass, an added one is called from the next pass on.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/IBatchUpdate.h"
#include "platform/Scene.h"

namespace wb {

class UpdateManager : public Component {
  WB_COMPONENT(UpdateManager)
 public:
  // A set with stable iteration while it is being changed: removal leaves a hole that is
  // compacted after the pass, insertion during a pass is held back until it ends.
  class BatchSet {
   public:
    bool Add(IBatchUpdate* member);     // false when already present
    bool Remove(IBatchUpdate* member);  // false when absent
    bool Contains(IBatchUpdate* member) const { return index_.count(member) != 0; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    void Clear();
    void Tick();  // BatchUpdate on each member; one that throws is logged and the pass goes on

   private:
    void Compact();
    std::vector<IBatchUpdate*> members_;  // null marks a hole left during a pass
    std::unordered_map<IBatchUpdate*, size_t> index_;
    size_t passEnd_ = 0;                  // members_ at or past this joined during the pass
    bool ticking_ = false, holes_ = false;
  };

  static inline Ref<UpdateManager> instance;

  BatchSet _enemies;
  BatchSet _arrows;

  void Awake() override;
  void Update() override;

  void RegisterSlicedUpdate(IBatchUpdate* slicedUpdateBehaviour) { _enemies.Add(slicedUpdateBehaviour); }
  void DeregisterSlicedUpdate(IBatchUpdate* slicedUpdateBehaviour) { _enemies.Remove(slicedUpdateBehaviour); }
  void RegisterArrowSlicedUpdate(IBatchUpdate* slicedUpdateBehaviour) { _arrows.Add(slicedUpdateBehaviour); }
  void DeregisterArrowSlicedUpdate(IBatchUpdate* slicedUpdateBehaviour) { _arrows.Remove(slicedUpdateBehaviour); }
  void clearList();

  // An implementer being destroyed: out of both sets of every live scheduler.
  static void Forget(IBatchUpdate* member);

  UpdateManager();
  UpdateManager(const UpdateManager& other);  // a copy starts with empty sets
  ~UpdateManager() override;

 private:
  static std::vector<UpdateManager*>& Live();
};

}  // namespace wb
