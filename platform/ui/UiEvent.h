#pragma once
// UiEvent: a list of handlers a widget calls (a button's click). Handlers are copied with their
// widget when a template is instantiated; a Ref captured by value in a handler is remapped like
// any field, so a handler made for a template refers to the copy's objects.

#include <functional>
#include <utility>
#include <vector>

namespace wb {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  int AddListener(Listener listener);  // returns an id for RemoveListener (> 0); an empty one is ignored (0)
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return int(listeners_.size()); }

  // Calls every handler in the order added. One that throws is logged and the rest still run;
  // handlers added or removed meanwhile count from the next Invoke.
  void Invoke() const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace wb
