#pragma once
// AnimationEventReceiver: how a component takes the events of the clips its object's Animator
// plays. C++ cannot call a method by name, so a receiving component derives from this interface
// (beside Component) and maps the names it knows to its methods, most simply through a table
// and DispatchAnimationEvent:
//
//   class EnemyAnimatorEventHandler : public Component, public AnimationEventReceiver {
//     bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
//       static const AnimationEventMethod<EnemyAnimatorEventHandler> kEvents[] = {
//           {"HitOnDoor", &EnemyAnimatorEventHandler::HitOnDoor}, ...};
//       return DispatchAnimationEvent(*this, name, args, kEvents);
//     }
//   };
//
// Events reach every enabled receiver on the animator's object, in component order, during the
// Animation phase. A name no receiver knows does nothing.

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/animation/AnimationClip.h"

namespace wb {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // Runs the method called `functionName`; false when this component has none.
  virtual bool OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) = 0;
};

// One row of a receiver's table: an event name and the method it calls, which takes nothing,
// the event's int, float or string, or the whole argument record.
template <class T>
struct AnimationEventMethod {
  std::string_view name;
  std::variant<void (T::*)(), void (T::*)(int), void (T::*)(float), void (T::*)(std::string_view),
               void (T::*)(const AnimationEventArgs&)>
      method;
};

// Calls the row named `name` on `self`; false when the table has none.
template <class T>
bool DispatchAnimationEvent(T& self, std::string_view name, const AnimationEventArgs& args,
                            std::span<const AnimationEventMethod<T>> table) {
  for (const AnimationEventMethod<T>& row : table) {
    if (row.name != name) continue;
    std::visit(
        [&](auto method) {
          using M = decltype(method);
          if constexpr (std::is_same_v<M, void (T::*)()>) (self.*method)();
          else if constexpr (std::is_same_v<M, void (T::*)(int)>) (self.*method)(args.intParameter);
          else if constexpr (std::is_same_v<M, void (T::*)(float)>) (self.*method)(args.floatParameter);
          else if constexpr (std::is_same_v<M, void (T::*)(std::string_view)>) (self.*method)(args.stringParameter);
          else (self.*method)(args);
        },
        row.method);
    return true;
  }
  return false;
}
template <class T, size_t N>
bool DispatchAnimationEvent(T& self, std::string_view name, const AnimationEventArgs& args,
                            const AnimationEventMethod<T> (&table)[N]) {
  return DispatchAnimationEvent(self, name, args, std::span<const AnimationEventMethod<T>>(table, N));
}

}  // namespace wb
