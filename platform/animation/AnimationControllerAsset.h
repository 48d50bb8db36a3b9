#pragma once
// AnimationControllerAsset: the state machine an Animator plays, as plain shared data. Named
// parameters; layers of states (one clip each) with a default state; transitions that fire when
// all their conditions on the parameters hold, cross-fading over a short time. Author it with
// ControllerBuilder; hold it by shared_ptr<const> (every animator of a kind shares one).
//
// Transitions are evaluated once per frame per layer: the "any state" ones first (they never
// restart the state already playing), then those leaving the current state; the first whose
// conditions hold wins. A fade may be interrupted: the blend so far is frozen and faded out.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace wb {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If / IfNot test a bool; Greater / Less compare an int or float with the threshold; Equals /
// NotEqual compare an int with the threshold rounded to an int.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::Equals;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;                        // source state index, or any state
  int to = 0;                                  // destination state index
  std::vector<AnimatorCondition> conditions;   // all must hold; none: exit time alone decides
  float duration = -1;                         // fade, seconds; < 0 takes the controller's default
  float exitTime = -1;                         // normalized time the source must reach first; < 0 none
};

struct AnimatorState {
  static constexpr uint16_t kRootCurve = 0xFFFF;
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null plays the rest pose
  float speed = 1;                            // multiplies the animator's speed; >= 0
  std::vector<uint16_t> curveBones;           // per clip curve: index into bones, or kRootCurve (filled by Link)
  int rootCurve = -1;                         // the clip's "" curve, -1 none (filled by Link)
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;  // 0..1; layers blend over the ones below, the base over the rest pose
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;                // indices into transitions (filled by Link)
  std::vector<std::vector<int>> transitionsFromState;  // per state (filled by Link)
};

struct AnimationControllerAsset {
  std::string name;
  float crossFade = 0.15f;                   // default transition fade, seconds
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> bones;            // every bone path the clips key, bound once per animator (filled by Link)

  int FindParameter(std::string_view name) const;          // -1 when unknown
  int FindState(int layer, std::string_view name) const;   // -1 when unknown
  // Fills the derived tables above; ControllerBuilder calls it, hand-made assets must too.
  void Link();
};

// Authoring in code:
//   ControllerBuilder("Enemy").Int("EnemyType").Int("AnimationCategory").CrossFade(0.15f)
//     .State("Walk", walk).State("Run", run)
//     .AnyState("Run").WhenEquals("EnemyType", 0).WhenEquals("AnimationCategory", 1)
//     .Build();
// States before the first Layer() go to an implicit "Base Layer"; the first state of a layer is
// its default. When/WhenEquals/Duration/ExitTime refine the transition added last. Names are
// resolved by Build: a transition naming an unknown state or parameter is dropped with a warning.
class ControllerBuilder {
 public:
  explicit ControllerBuilder(std::string name);

  ControllerBuilder& Int(std::string name, int defaultValue = 0);
  ControllerBuilder& Float(std::string name, float defaultValue = 0);
  ControllerBuilder& Bool(std::string name, bool defaultValue = false);
  ControllerBuilder& CrossFade(float seconds);  // default fade of every transition

  ControllerBuilder& Layer(std::string name, float weight = 1);
  ControllerBuilder& State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  ControllerBuilder& DefaultState(std::string_view name);

  ControllerBuilder& AnyState(std::string_view to);
  ControllerBuilder& Transition(std::string_view from, std::string_view to);
  ControllerBuilder& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0);
  ControllerBuilder& WhenEquals(std::string_view parameter, int value);
  ControllerBuilder& Duration(float seconds);
  ControllerBuilder& ExitTime(float normalizedTime);

  std::shared_ptr<const AnimationControllerAsset> Build();  // the builder is spent afterwards

 private:
  struct PendingCondition { std::string parameter; AnimatorConditionMode mode; float threshold; };
  struct PendingTransition {
    size_t layer;
    std::string from, to;  // from "" is any state
    std::vector<PendingCondition> conditions;
    float duration = -1, exitTime = -1;
  };
  ControllerBuilder& AddParameter(AnimatorParameter p);
  AnimatorLayer& CurrentLayer();
  PendingTransition* LastTransition(const char* what);

  AnimationControllerAsset asset_;
  std::vector<std::string> defaultStates_;  // per layer, "" the first state
  std::vector<PendingTransition> transitions_;
};

}  // namespace wb
