/*
 * Runs registered objects once per frame from two sets, enemies before arrows. Each set pairs a
 * dense pointer array, walked by Tick, with a map from pointer to slot, which makes lookup and
 * removal O(1). While a pass runs, slots must not move, so removals leave nulls that Compact
 * closes afterwards. A destroyed member takes itself out of every live manager through Forget.
 */
#include "core/UpdateManager.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace wb {

IBatchUpdate::~IBatchUpdate() { UpdateManager::Forget(this); }

// ---- BatchSet ----

bool UpdateManager::BatchSet::Add(IBatchUpdate* member) {
  if (!member || index_.count(member)) return false;
  index_.emplace(member, members_.size());
  members_.push_back(member);
  return true;
}

bool UpdateManager::BatchSet::Remove(IBatchUpdate* member) {
  auto it = index_.find(member);
  if (it == index_.end()) return false;
  size_t slot = it->second;
  index_.erase(it);
  if (ticking_) {
    // Moving the last member here could make the running pass skip it.
    members_[slot] = nullptr;
    holes_ = true;
    return true;
  }
  // Swap-remove keeps removal O(1); order carries no meaning.
  IBatchUpdate* last = members_.back();
  members_[slot] = last;
  members_.pop_back();
  // With [A, B, C], removing A puts C in slot 0. When the member was itself last, writing here
  // would bring its erased entry back.
  if (last != member) index_[last] = slot;
  return true;
}

void UpdateManager::BatchSet::Clear() {
  index_.clear();
  if (ticking_) {
    std::fill(members_.begin(), members_.end(), nullptr);
    holes_ = true;
  } else {
    members_.clear();
  }
}

void UpdateManager::BatchSet::Tick() {
  if (ticking_) return;  // a nested pass would call members twice in one frame
  ticking_ = true;
  // The end is fixed before the loop, and indexing survives a reallocation when BatchUpdate adds
  // members.
  passEnd_ = members_.size();
  for (size_t i = 0; i < passEnd_; ++i) {
    IBatchUpdate* m = members_[i];
    if (!m) continue;
    try {
      m->BatchUpdate();
    } catch (const std::exception& e) {
      Log::Error(std::string("BatchUpdate: ") + e.what());
    } catch (...) {
      Log::Error("BatchUpdate failed");
    }
  }
  ticking_ = false;
  if (holes_) Compact();
}

void UpdateManager::BatchSet::Compact() {
  size_t out = 0;
  for (IBatchUpdate* m : members_) {
    if (!m) continue;
    // Survivors shift down in order, so [A, null, C] gives C slot 1 and its index must follow.
    index_[m] = out;
    members_[out++] = m;
  }
  members_.resize(out);
  holes_ = false;
}

// ---- UpdateManager ----

std::vector<UpdateManager*>& UpdateManager::Live() {
  static std::vector<UpdateManager*> live;
  return live;
}

UpdateManager::UpdateManager() { Live().push_back(this); }

UpdateManager::UpdateManager(const UpdateManager& other) : Component(other) { Live().push_back(this); }

UpdateManager::~UpdateManager() { std::erase(Live(), this); }

void UpdateManager::Awake() {
  instance = this;
  clearList();
}

void UpdateManager::Update() {
  if (!_enemies.empty()) _enemies.Tick();
  if (!_arrows.empty()) _arrows.Tick();
}

void UpdateManager::clearList() {
  _enemies.Clear();
  _arrows.Clear();
}

void UpdateManager::Forget(IBatchUpdate* member) {
  for (UpdateManager* m : Live()) {
    m->_enemies.Remove(member);
    m->_arrows.Remove(member);
  }
}

}  // namespace wb
