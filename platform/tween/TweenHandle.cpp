/*
 * Turns each call on a handle into a change to the tween record it names. Every method first
 * resolves the handle through Live and leaves everything alone when that gives null, so a chain of
 * setters runs on harmlessly after the tween has gone. Settings are written straight into the
 * record, where its next step finds them, while Kill and Complete go through the service.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenService.h"

namespace wb {
namespace {
// A non-null result also proves that the service exists, which is why Kill and Complete use Find()
// without a check.
TweenRecord* Live(TweenHandle h) {
  if (!h) return nullptr;
  TweenService* service = TweenService::Find();
  return service ? service->Resolve(h) : nullptr;
}
}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenRecord* t = Live(*this)) t->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  TweenRecord* t = Live(*this);
  // Once started, a record no longer reads its delay. NaN, infinite and negative delays become 0.
  if (t && !t->started) {
    t->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    t->delayLeft = t->delay;
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (TweenRecord* t = Live(*this)) {
    t->loops = count < 0 ? -1 : count;
    t->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetId(int id) const {
  if (TweenRecord* t = Live(*this)) {
    t->hasId = true;
    t->id = id;
  }
  return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
  // Transform tweens keep the Transform they write: re-targeting them would write elsewhere.
  TweenRecord* t = Live(*this);
  // Only the id is kept, never the pointer, so the object may die before the tween.
  if (t && t->property == TweenProperty::Custom) t->target = target ? target->id() : ObjectId{};
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
  if (TweenRecord* t = Live(*this)) t->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  TweenRecord* t = Live(*this);
  // Begin reads this flag once to fix the end value, so a later change is ignored.
  if (t && !t->started) t->relative = relative;
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  if (TweenRecord* t = Live(*this)) t->onUpdate = std::move(fn);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  if (TweenRecord* t = Live(*this)) t->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (TweenRecord* t = Live(*this)) TweenService::Find()->Kill(*t, complete);
}

void TweenHandle::Pause() const {
  if (TweenRecord* t = Live(*this)) t->paused = true;
}

void TweenHandle::Play() const {
  if (TweenRecord* t = Live(*this)) t->paused = false;
}

void TweenHandle::Complete() const {
  if (TweenRecord* t = Live(*this)) TweenService::Find()->Complete(*t);
}

bool TweenHandle::IsActive() const {
  TweenRecord* t = Live(*this);
  // A record may still resolve after its target has died, hence the second test.
  return t && t->TargetAlive();
}

bool TweenHandle::IsPlaying() const {
  TweenRecord* t = Live(*this);
  return t && !t->paused && t->TargetAlive();
}

}  // namespace wb
