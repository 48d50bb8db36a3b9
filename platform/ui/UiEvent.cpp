/*
 * Stores handlers under numeric ids and calls them from a copy of the list, so that handlers may
 * edit the list while it runs.
 */
#include "platform/ui/UiEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"

namespace wb {

int UiEvent::AddListener(Listener listener) {
  if (!listener) return 0;
  // Ids count up and are not reused after a removal, so a stale id, or the 0 given for an empty
  // handler, removes nothing.
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void UiEvent::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void UiEvent::Invoke() const {
  const auto snapshot = listeners_;  // a handler may change the list (or destroy the widget) while we run
  for (const auto& [id, listener] : snapshot) {
    try {
      listener();
    } catch (const std::exception& e) {
      Log::Error(std::string("interface handler: ") + e.what());
    } catch (...) {
      Log::Error("interface handler failed");
    }
  }
}

}  // namespace wb
