/*
 * Turns a state machine described by names into tables of indices. The builder stores parameters,
 * layers and states at once, but keeps default states and transitions as names until the build
 * step, so they may mention states and parameters added later. That step resolves the names, drops
 * transitions it can't resolve, and links the asset: each clip curve gets a bone index and each
 * state a list of its outgoing transitions. States and transitions go to the layer added last, so
 * the order of calls matters.
 */
#include "platform/animation/AnimationControllerAsset.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace wb {

int AnimationControllerAsset::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return int(i);
  return -1;
}

int AnimationControllerAsset::FindState(int layer, std::string_view n) const {
  if (layer < 0 || size_t(layer) >= layers.size()) return -1;
  const auto& states = layers[size_t(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return int(i);
  return -1;
}

// Rebuilds the derived tables from scratch, so it can run again after the asset changes.
void AnimationControllerAsset::Link() {
  bones.clear();
  for (AnimatorLayer& layer : layers) {
    for (AnimatorState& s : layer.states) {
      s.curveBones.clear();
      s.rootCurve = -1;
      // A state without a clip keeps an empty curveBones and no root curve.
      if (!s.clip) continue;
      for (size_t c = 0; c < s.clip->curves.size(); ++c) {
        const std::string& path = s.clip->curves[c].path;
        if (path.empty()) {
          // The marker takes a slot so that curveBones stays parallel to the clip's curves.
          s.curveBones.push_back(AnimatorState::kRootCurve);
          s.rootCurve = int(c);
          continue;
        }
        // Bones are shared by all layers and states, in order of first use. If one clip keys Hips
        // and Spine and the next Spine and Head, bones is Hips, Spine, Head and the clips get {0,
        // 1} and {1, 2}. Indices must stay below 0xFFFF, the root marker.
        auto it = std::find(bones.begin(), bones.end(), path);
        if (it == bones.end()) it = bones.insert(bones.end(), path);
        s.curveBones.push_back(uint16_t(it - bones.begin()));
      }
    }
    layer.anyStateTransitions.clear();
    layer.transitionsFromState.assign(layer.states.size(), {});
    // Walking the transitions in order keeps their declared order in each list, and that order is
    // their priority. One with a source outside the states lands in neither list.
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      int from = layer.transitions[t].from;
      if (from == AnimatorTransition::kAnyState) layer.anyStateTransitions.push_back(int(t));
      else if (from >= 0 && size_t(from) < layer.states.size()) layer.transitionsFromState[size_t(from)].push_back(int(t));
    }
    // A layer with no states also ends up with 0 here, an index to nothing, so check states before
    // using it.
    if (layer.defaultState < 0 || size_t(layer.defaultState) >= layer.states.size()) layer.defaultState = 0;
  }
}

// ---- builder --------------------------------------------------------------------------------------

ControllerBuilder::ControllerBuilder(std::string name) { asset_.name = std::move(name); }

// The name alone decides: a second declaration with another type is refused too.
ControllerBuilder& ControllerBuilder::AddParameter(AnimatorParameter p) {
  if (asset_.FindParameter(p.name) >= 0) {
    Log::Warning("controller '" + asset_.name + "': parameter '" + p.name + "' declared twice; the first stays");
    return *this;
  }
  asset_.parameters.push_back(std::move(p));
  return *this;
}

ControllerBuilder& ControllerBuilder::Int(std::string name, int v) {
  return AddParameter({std::move(name), AnimatorParameterType::Int, 0, v, false});
}
ControllerBuilder& ControllerBuilder::Float(std::string name, float v) {
  return AddParameter({std::move(name), AnimatorParameterType::Float, v, 0, false});
}
ControllerBuilder& ControllerBuilder::Bool(std::string name, bool v) {
  return AddParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, v});
}

// A negative or non-finite time leaves the current default as it was, without a warning.
ControllerBuilder& ControllerBuilder::CrossFade(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0) asset_.crossFade = seconds;
  return *this;
}

ControllerBuilder& ControllerBuilder::Layer(std::string name, float weight) {
  AnimatorLayer layer;
  layer.name = std::move(name);
  layer.defaultWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 1.0f;
  asset_.layers.push_back(std::move(layer));
  // defaultStates_ grows with layers, because Build reads both with the same index.
  defaultStates_.emplace_back();
  return *this;
}

// The implicit layer is made through Layer() so that defaultStates_ gets its entry too. The
// reference holds only until another layer is added.
AnimatorLayer& ControllerBuilder::CurrentLayer() {
  if (asset_.layers.empty()) Layer("Base Layer");
  return asset_.layers.back();
}

ControllerBuilder& ControllerBuilder::State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  AnimatorLayer& layer = CurrentLayer();
  // Names need to be unique only within a layer.
  for (const AnimatorState& s : layer.states)
    if (s.name == name) {
      Log::Warning("controller '" + asset_.name + "': state '" + name + "' declared twice; the first stays");
      return *this;
    }
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  // A negative speed becomes 0, a non-finite one 1.
  s.speed = std::isfinite(speed) ? std::max(0.0f, speed) : 1.0f;
  layer.states.push_back(std::move(s));
  return *this;
}

ControllerBuilder& ControllerBuilder::DefaultState(std::string_view name) {
  // Called only to make sure a layer exists, since back() needs an entry. A later call for the
  // same layer replaces the name.
  CurrentLayer();
  defaultStates_.back() = std::string(name);
  return *this;
}

// The empty source name stands for any state, so Transition with an empty source does the same.
ControllerBuilder& ControllerBuilder::AnyState(std::string_view to) { return Transition("", to); }

ControllerBuilder& ControllerBuilder::Transition(std::string_view from, std::string_view to) {
  CurrentLayer();
  PendingTransition t;
  // An index, since a pointer to the layer would dangle once layers grows.
  t.layer = asset_.layers.size() - 1;
  t.from = std::string(from);
  t.to = std::string(to);
  transitions_.push_back(std::move(t));
  return *this;
}

// There is one list for all layers, so right after Layer() this is still the previous layer's
// transition. The pointer holds until the next transition is added.
ControllerBuilder::PendingTransition* ControllerBuilder::LastTransition(const char* what) {
  if (transitions_.empty()) {
    Log::Warning("controller '" + asset_.name + "': " + what + " before any transition; ignored");
    return nullptr;
  }
  return &transitions_.back();
}

ControllerBuilder& ControllerBuilder::When(std::string_view parameter, AnimatorConditionMode mode, float threshold) {
  if (PendingTransition* t = LastTransition("When"))
    t->conditions.push_back({std::string(parameter), mode, threshold});
  return *this;
}

ControllerBuilder& ControllerBuilder::WhenEquals(std::string_view parameter, int value) {
  return When(parameter, AnimatorConditionMode::Equals, float(value));
}

ControllerBuilder& ControllerBuilder::Duration(float seconds) {
  // A negative time becomes 0, not the -1 that selects the controller's default fade.
  if (PendingTransition* t = LastTransition("Duration"))
    if (std::isfinite(seconds)) t->duration = std::max(0.0f, seconds);
  return *this;
}

ControllerBuilder& ControllerBuilder::ExitTime(float normalizedTime) {
  if (PendingTransition* t = LastTransition("ExitTime")) {
    if (t->from.empty()) Log::Warning("controller '" + asset_.name + "': an any-state transition has no exit time; ignored");
    else if (std::isfinite(normalizedTime)) t->exitTime = std::max(0.0f, normalizedTime);
  }
  return *this;
}

std::shared_ptr<const AnimationControllerAsset> ControllerBuilder::Build() {
  // Gives even an empty controller one layer.
  CurrentLayer();
  for (size_t l = 0; l < asset_.layers.size(); ++l) {
    const std::string& d = defaultStates_[l];
    if (d.empty()) continue;
    int s = asset_.FindState(int(l), d);
    if (s < 0) Log::Warning("controller '" + asset_.name + "': default state '" + d + "' unknown; the first state stays");
    else asset_.layers[l].defaultState = s;
  }
  for (PendingTransition& p : transitions_) {
    int layer = int(p.layer);
    AnimatorTransition t;
    t.to = asset_.FindState(layer, p.to);
    t.from = p.from.empty() ? AnimatorTransition::kAnyState : asset_.FindState(layer, p.from);
    t.duration = p.duration;
    t.exitTime = p.exitTime;
    // kAnyState and FindState's "not found" are both -1, so t.from alone can't tell them apart and
    // the source name is tested as well.
    bool ok = t.to >= 0 && (p.from.empty() || t.from >= 0);
    if (!ok) {
      Log::Warning("controller '" + asset_.name + "': transition '" + (p.from.empty() ? "any state" : p.from) + "' -> '" +
                   p.to + "' names an unknown state; dropped");
      continue;
    }
    // One unknown parameter drops the whole transition; with just that condition left out, it
    // would fire more often than written.
    for (const PendingCondition& c : p.conditions) {
      int param = asset_.FindParameter(c.parameter);
      if (param < 0) {
        Log::Warning("controller '" + asset_.name + "': transition to '" + p.to + "' tests unknown parameter '" +
                     c.parameter + "'; dropped");
        ok = false;
        break;
      }
      t.conditions.push_back({param, c.mode, c.threshold});
    }
    if (ok) asset_.layers[p.layer].transitions.push_back(std::move(t));
  }
  // Must come after the loop above, because the linked lists hold indices into the final
  // transitions.
  asset_.Link();
  return std::make_shared<const AnimationControllerAsset>(std::move(asset_));
}

}  // namespace wb
