/*
 * Keeps a component's enabled flag, its live state and the runtime's lists in step, and forwards
 * coroutine calls to the current Runtime's scheduler.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace wb {

// The owner, the awake and live flags and the list positions keep their defaults, so a copy starts
// unattached and has yet to wake.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

std::string_view Component::name() const { return gameObject_ ? std::string_view(gameObject_->name) : ""; }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->tag == tag; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes; no hook fires.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  Runtime& rt = Runtime::Current();
  if (on && !live_) {
    // live_ changes before the hook runs, so an OnEnable that disables its own component gets a
    // matching OnDisable.
    live_ = true;
    rt.OnLive(*this);
    Runtime::CallHook(*this, &Component::OnEnable, "OnEnable");
  } else if (!on && live_) {
    live_ = false;
    rt.OnUnlive(*this);
    Runtime::CallHook(*this, &Component::OnDisable, "OnDisable");
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Like the engines we follow, an inactive object cannot start routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
  return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
  // Stopping is skipped when no Runtime exists, yet the caller's handle is still emptied.
  if (handle && Runtime::HasCurrent()) Runtime::Current().routines().Stop(handle);
  handle = {};
}

void Component::StopAllCoroutines() {
  if (Runtime::HasCurrent()) Runtime::Current().routines().StopAllOf(*this);
}

}  // namespace wb
