#pragma once
// ServiceEvent: a service's event, to which the game subscribes handlers. Invoking runs every
// handler; one that throws is logged and the rest still run, so a fault in a handler never
// reaches the service or the frame loop. Handlers may subscribe or unsubscribe while it runs.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace wb {

template <class... Args>
class ServiceEvent {
 public:
  using Handler = std::function<void(Args...)>;

  explicit ServiceEvent(std::string name) : name_(std::move(name)) {}

  int Subscribe(Handler handler) {  // returns the id to unsubscribe with (> 0)
    handlers_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void Unsubscribe(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void UnsubscribeAll() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }
  const std::string& name() const { return name_; }

  void Invoke(const Args&... args) const {
    std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
      try {
        if (e.handler) e.handler(args...);
      } catch (const std::exception& ex) {
        Log::Error("handler of " + name_ + ": " + ex.what());
      } catch (...) {
        Log::Error("handler of " + name_ + " failed");
      }
    }
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::string name_;
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace wb
