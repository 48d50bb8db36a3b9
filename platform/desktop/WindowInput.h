#pragma once
// WindowInput: the window's events as an input source. Desktop::PumpEvents pushes the mouse,
// touch and key events it reads from the window; the InputService takes them at the start of
// the next frame, in order.

#include <vector>

#include "platform/Input.h"

namespace wb {

class WindowInput final : public InputSource {
 public:
  void Push(InputEvent event) { events_.push_back(std::move(event)); }
  void Poll(std::vector<InputEvent>& out) override {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
  }
  size_t pending() const { return events_.size(); }

 private:
  std::vector<InputEvent> events_;
};

}  // namespace wb
