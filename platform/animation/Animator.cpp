/*
 * Turns a controller asset's states and clips into bone poses, one Advance call per frame. Advance
 * binds the bones if needed, lets Evaluate start at most one transition per layer, steps the
 * clocks and fires events, then composes the layers in order over the rest pose and writes the
 * bones before the IK hook and the look-at. Transitions, Play and CrossFade all switch state
 * through Enter, which sets up the fade and bumps generation_, the counter FireEvents watches to
 * notice that a receiver changed playback. Parameter values and playback slots are indexed like
 * the controller's own lists, so a new controller rebuilds them at once, while bone buffers wait
 * for Bind.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Log.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorIKReceiver.h"

namespace wb {
namespace {

// Passes of a fast loop handled within one frame; beyond this a tiny clip would stall the frame.
constexpr int kMaxPassesPerFrame = 1000;

// Poses blend by normalized lerp: over a short fade or a partial layer weight its path differs
// from slerp's only slightly, at a third of the cost. Keys within a clip are slerped exactly.
Quaternion Nlerp(Quaternion a, Quaternion b, float w) {
  // q and -q are the same rotation; flipping b when the dot is negative makes the blend take the
  // shorter arc.
  if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion q{a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
  const float m2 = Quaternion::Dot(q, q);
  // Unit inputs with a non-negative dot never blend to a squared length below 0.5, so only
  // degenerate input lands here, and it must not reach the division.
  if (m2 < 1e-12f) return a;
  const float inv = 1.0f / std::sqrt(m2);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

BonePose Blend(const BonePose& a, const BonePose& b, float w) {
  return {Vector3::LerpUnclamped(a.position, b.position, w), Nlerp(a.rotation, b.rotation, w),
          Vector3::LerpUnclamped(a.scale, b.scale, w)};
}

float ClipLength(const AnimatorState& s) { return s.clip ? s.clip->length : 0.0f; }
// The length test belongs to the rule: Step divides by the length of a looping clip, so a
// zero-length clip counts as clamped.
bool ClipLoops(const AnimatorState& s) { return s.clip && s.clip->loop && s.clip->length > 0; }

// Two passes plus 0.5 s of a 2 s clip give 2.25. A state without a clip, or with an empty one,
// reads as 1, so exit times up to 1 are reached at once.
float NormalizedTime(const AnimatorState& s, float time, int passes) {
  float len = ClipLength(s);
  return len > 0 ? float(passes) + time / len : 1.0f;
}

// Moves a state's clock and returns how many times it wrapped: looping clips wrap into
// [0, length) counting passes; clamped clips run on past the end so their normalized time keeps
// growing while the pose holds. Events and root motion follow these same wraps.
int Step(const AnimatorState& s, float& time, int& passes, float advance) {
  time += advance;
  if (!ClipLoops(s) || time < s.clip->length) return 0;
  const float len = s.clip->length;
  // With a length of 2, a clock moved from 1.5 by 5 reads 6.5: three wraps, and 0.5 s into the
  // next pass.
  float wraps = std::floor(time / len);
  time -= wraps * len;
  if (time >= len) {  // rounding at the seam
    time -= len;
    wraps += 1;
  }
  // The product subtracted above can round to slightly more than time, and a negative clock would
  // break the [0, length) rule.
  if (time < 0) time = 0;
  // The cap keeps the float-to-int conversion in range when a huge step meets a tiny clip.
  const int w = int(std::min(wraps, 1e9f));
  passes += w;
  return w;
}

// dp is given in the frame reached before dr is applied, so position has to be updated while
// rotation still holds the old value.
void Accumulate(Vector3& position, Quaternion& rotation, Vector3 dp, Quaternion dr) {
  position += rotation * dp;
  rotation = rotation * dr;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimationControllerAsset> controller) { SetController(std::move(controller)); }

// Parameter values and layer weights are copied directly because SetController would put them back
// to defaults. system_ and bound_ keep their initial values, so the copy is listed nowhere and
// binds its own bones on its first frame.
Animator::Animator(const Animator& o)
    : Component(o),
      speed(o.speed),
      applyRootMotion(o.applyRootMotion),
      lookAtBone(o.lookAtBone),
      controller_(o.controller_),
      params_(o.params_),
      layerWeights_(o.layerWeights_),
      ikPosition_(o.ikPosition_),
      ikWeight_(o.ikWeight_),
      lookAtPosition_(o.lookAtPosition_),
      lookAtWeight_(o.lookAtWeight_) {
  ResetPlayback();
}

Animator::~Animator() {
  // The system lists animators by raw pointer, so a destroyed one must leave the list first.
  if (system_) system_->Remove(*this);
}

// ---- controller and binding ---------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimationControllerAsset> controller) {
  // A null controller is allowed: all per-layer lists end up empty, layerCount() is 0 and Advance
  // returns at once.
  controller_ = std::move(controller);
  params_.clear();
  layerWeights_.clear();
  if (controller_) {
    for (const AnimatorParameter& p : controller_->parameters) {
      Value v{};
      // Bools live in the int member as 0 or 1; the parameter's declared type decides which union
      // member is read later.
      if (p.type == AnimatorParameterType::Float) v.f = p.defaultFloat;
      else v.i = p.type == AnimatorParameterType::Int ? p.defaultInt : int(p.defaultBool);
      params_.push_back(v);
    }
    for (const AnimatorLayer& l : controller_->layers) layerWeights_.push_back(l.defaultWeight);
  }
  // bones_ and the pose buffers are laid out for the previous controller's bone list, so Bind has
  // to run before they are used again.
  bound_ = false;
  ResetPlayback();
}

void Animator::Rebind() { bound_ = false; }

// Builds one slot per layer, which is also what layerCount() reports. Parameters and layer weights
// are left alone.
void Animator::ResetPlayback() {
  playback_.clear();
  if (controller_)
    for (const AnimatorLayer& l : controller_->layers) {
      Playback p;
      // A layer with no states gets -1, which the frame loop and the composing step both skip.
      p.state = l.states.empty() ? -1 : l.defaultState;
      playback_.push_back(p);
    }
  // Makes the next Advance treat its transitions as the first entry, without fades; the two lines
  // after it force a look at the any-state transitions and stop an event pass in progress.
  entered_ = false;
  paramsChanged_ = true;
  ++generation_;
}

// Needs a controller; Advance checks for one before calling.
void Animator::Bind() {
  const size_t n = controller_->bones.size();
  bones_.assign(n, nullptr);
  rest_.assign(n, BonePose{});
  for (size_t b = 0; b < n; ++b) {
    const std::string& path = controller_->bones[b];
    Transform* t = transform().Find(path);
    if (!t) {
      Log::WarningOnce(controller_->name + "\n" + path, "controller '" + controller_->name + "': no bone '" + path + "' under '" +
                                                    gameObject().name + "'; its curves are skipped");
      // The slot stays null, so the bone is still sampled and blended by index but never written
      // to a transform.
      continue;
    }
    bones_[b] = t;
    rest_[b] = {t->localPosition(), t->localRotation(), t->localScale()};
  }
  // All working buffers get their size here, so the frame itself only fills them. Snapshots hold
  // one block of n bones per layer, with layer l starting at l * n.
  pose_.assign(n, BonePose{});
  layerPose_.assign(n, BonePose{});
  scratchA_.assign(n, BonePose{});
  scratchB_.assign(n, BonePose{});
  mask_.assign(n, 0);
  snapshots_.assign(n * controller_->layers.size(), BonePose{});
  snapshotMasks_.assign(n * controller_->layers.size(), 0);
  lookAtTransform_ = lookAtBone.empty() ? nullptr : transform().Find(lookAtBone);
  if (!lookAtBone.empty() && !lookAtTransform_)
    Log::WarningOnce("lookAt\n" + lookAtBone, "Animator on '" + gameObject().name + "': no look-at bone '" + lookAtBone + "'");
  // A fade in progress cannot use a frozen blend sampled before these bones existed.
  for (Playback& p : playback_)
    if (p.from == kSnapshot) p.from = kNone;
  bound_ = true;
}

void Animator::OnEnable() {
  if (Scene* s = gameObject().scene()) s->System<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  // Leaving the system comes first, then the reset, whose generation bump also ends an event pass
  // that led here.
  if (system_) system_->Remove(*this);
  ResetPlayback();  // an animator enabled again starts over from its parameters
}

// ---- parameters ---------------------------------------------------------------------------------

int Animator::ParameterFor(std::string_view name, AnimatorParameterType type, const char* what) const {
  if (!controller_) {
    Log::WarningOnce(std::string("\n") + std::string(name), "Animator on '" + gameObject().name + "' has no controller; " + what +
                                                         "('" + std::string(name) + "') ignored");
    return -1;
  }
  int i = controller_->FindParameter(name);
  if (i < 0) {
    Log::WarningOnce(controller_->name + "\n" + std::string(name),
             "controller '" + controller_->name + "' has no parameter '" + std::string(name) + "'; " + what + " ignored");
    return -1;
  }
  if (controller_->parameters[size_t(i)].type != type) {
    Log::WarningOnce(controller_->name + "\n" + std::string(name) + "\n" + what,
             "controller '" + controller_->name + "': parameter '" + std::string(name) + "' is of another type; " + what +
                 " ignored");
    return -1;
  }
  return i;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = ParameterFor(name, AnimatorParameterType::Int, "SetInteger");
  // Writing the same value again does not set paramsChanged_, so game code may set parameters
  // every frame without causing the any-state transitions to be checked again.
  if (i < 0 || params_[size_t(i)].i == value) return;
  params_[size_t(i)].i = value;
  paramsChanged_ = true;
}

void Animator::SetFloat(std::string_view name, float value) {
  int i = ParameterFor(name, AnimatorParameterType::Float, "SetFloat");
  // A NaN would never equal the stored value and would fail both ordered comparisons in
  // ConditionsHold, so non-finite input leaves the old value standing.
  if (i < 0 || !std::isfinite(value) || params_[size_t(i)].f == value) return;
  params_[size_t(i)].f = value;
  paramsChanged_ = true;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParameterFor(name, AnimatorParameterType::Bool, "SetBool");
  if (i < 0 || params_[size_t(i)].i == int(value)) return;
  params_[size_t(i)].i = int(value);
  paramsChanged_ = true;
}

int Animator::GetInteger(std::string_view name) const {
  int i = ParameterFor(name, AnimatorParameterType::Int, "GetInteger");
  return i < 0 ? 0 : params_[size_t(i)].i;
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterFor(name, AnimatorParameterType::Float, "GetFloat");
  return i < 0 ? 0.0f : params_[size_t(i)].f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterFor(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && params_[size_t(i)].i != 0;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// ---- layers and playback ------------------------------------------------------------------------

int Animator::layerCount() const { return int(playback_.size()); }

bool Animator::LayerOk(int layer, const char* what) const {
  // Passing this test also proves there is a controller, since without one there are no playback
  // slots; CrossFade relies on that when it uses controller_.
  if (layer >= 0 && layer < layerCount()) return true;
  std::string ctrl = controller_ ? controller_->name : std::string();
  Log::WarningOnce(ctrl + "\nlayer" + std::to_string(layer) + what,
           "Animator on '" + gameObject().name + "': no layer " + std::to_string(layer) + "; " + what + " ignored");
  return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!LayerOk(layer, "SetLayerWeight") || !std::isfinite(weight)) return;
  // At weight 0 the layer adds no pose and fires no events, but its clock and transitions keep
  // running, so raising the weight shows it mid-play.
  layerWeights_[size_t(layer)] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layerWeights_[size_t(layer)] : 0.0f;
}

// A fade of zero seconds takes the branch of Enter that drops any outgoing state.
void Animator::Play(std::string_view state, int layer, float normalizedTime) { CrossFade(state, 0, layer, normalizedTime); }

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  if (!LayerOk(layer, "Play")) return;
  int s = controller_->FindState(layer, state);
  if (s < 0) {
    Log::WarningOnce(controller_->name + "\nstate\n" + std::string(state),
             "controller '" + controller_->name + "' has no state '" + std::string(state) + "'; Play ignored");
    return;
  }
  Enter(layer, s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f,
        std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNoState;
  if (layer < 0 || layer >= layerCount() || playback_[size_t(layer)].state < 0) return kNoState;
  return controller_->layers[size_t(layer)].states[size_t(playback_[size_t(layer)].state)].name;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount() || playback_[size_t(layer)].state < 0) return 0;
  const Playback& p = playback_[size_t(layer)];
  return NormalizedTime(controller_->layers[size_t(layer)].states[size_t(p.state)], p.time, p.passes);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && playback_[size_t(layer)].from != kNone;
}

// Expects valid layer and state indices and non-negative times. The outgoing side must be recorded
// before state, time and passes are overwritten below.
void Animator::Enter(int layer, int state, float normalizedTime, float fadeSeconds) {
  Playback& p = playback_[size_t(layer)];
  if (fadeSeconds > 0 && p.state >= 0) {
    // The snapshot buffers have a size only once the bones are bound; before that the fade simply
    // starts from the current state.
    if (p.from != kNone && bound_) {
      // Interrupted fade: freeze the blend reached so far and fade out of that.
      const size_t n = bones_.size();
      // When the running fade already comes from a snapshot, this reads the layer's old snapshot
      // and writes to layerPose_, and only then do the copies below replace it. The mask is saved
      // too, because entries of unmasked bones hold leftovers.
      ComposeLayer(layer, rest_.data(), layerPose_.data(), mask_.data());
      std::copy_n(layerPose_.begin(), n, snapshots_.begin() + std::ptrdiff_t(size_t(layer) * n));
      std::copy_n(mask_.begin(), n, snapshotMasks_.begin() + std::ptrdiff_t(size_t(layer) * n));
      p.from = kSnapshot;
    } else {
      // The old state takes its clock along, so it goes on playing while it fades out.
      p.from = p.state;
      p.fromTime = p.time;
      p.fromPasses = p.passes;
    }
    p.fade = 0;
    p.fadeDuration = fadeSeconds;
  } else {
    p.from = kNone;
  }
  const AnimatorState& s = controller_->layers[size_t(layer)].states[size_t(state)];
  p.state = state;
  p.passes = 0;
  p.time = 0;
  float len = ClipLength(s);
  if (len > 0) {
    if (ClipLoops(s)) {
      // Starting a looping 2 s clip at 2.25 gives 2 passes and a clock of 0.5 s. A clamped one
      // started at 1.5 gets 3 s, past its end, and holds the last pose.
      p.passes = int(std::floor(normalizedTime));
      p.time = (normalizedTime - float(p.passes)) * len;
    } else {
      p.time = normalizedTime * len;
    }
  }
  // Lets an event placed exactly at the start time fire on the first step that moves the clock.
  p.fromStart = true;
  paramsChanged_ = true;
  ++generation_;
}

// ---- transitions --------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value v = params_[size_t(c.parameter)];
    const bool isFloat = controller_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Float;
    const float x = isFloat ? v.f : float(v.i);
    // Ints compare for equality with the threshold rounded, so 2.0000001 still means 2.
    const bool equal = isFloat ? v.f == c.threshold : v.i == int(std::lround(c.threshold));
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = x != 0; break;
      case AnimatorConditionMode::IfNot: ok = x == 0; break;
      // Greater and Less use the threshold unrounded, so an int of 2 is greater than 1.6 although
      // Equals treats that threshold as 2.
      case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
      case AnimatorConditionMode::Less: ok = x < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = equal; break;
      case AnimatorConditionMode::NotEqual: ok = !equal; break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first transition that holds wins, in list order, with any-state ones before those of the
// current state. Clocks have not been stepped yet this frame, so exit times are tested against
// where the last frame ended.
void Animator::Evaluate(int layer, bool immediate, bool anyStateDue) {
  const AnimatorLayer& L = controller_->layers[size_t(layer)];
  Playback& p = playback_[size_t(layer)];
  auto start = [&](const AnimatorTransition& t) {
    // A negative duration means the transition has none of its own and takes the controller's
    // default fade.
    float fade = immediate ? 0.0f : (t.duration >= 0 ? t.duration : controller_->crossFade);
    Enter(layer, t.to, 0, fade);
  };
  // Any-state transitions hang on the parameters and the current state alone, so they need a
  // look only after one of those changed.
  if (anyStateDue)
    for (int ti : L.anyStateTransitions) {
      const AnimatorTransition& t = L.transitions[size_t(ti)];
      // Skipping the current state keeps an any-state transition whose conditions stay true from
      // restarting its own target.
      if (t.to != p.state && ConditionsHold(t)) return start(t);
    }
  if (p.state < 0) return;
  const AnimatorState& s = L.states[size_t(p.state)];
  for (int ti : L.transitionsFromState[size_t(p.state)]) {
    const AnimatorTransition& t = L.transitions[size_t(ti)];
    if (t.exitTime >= 0) {
      float n = NormalizedTime(s, p.time, p.passes);
      // On a looping clip an exit time below 1 is tested within each pass: 0.75 is reached at 3.8
      // but not at 3.5. From 1 up it counts total passes, so 2.5 is reached halfway through the
      // third.
      bool reached = ClipLoops(s) && t.exitTime < 1 ? n - std::floor(n) >= t.exitTime : n >= t.exitTime;
      if (!reached) continue;
    }
    if (ConditionsHold(t)) return start(t);
  }
}

// ---- sampling -----------------------------------------------------------------------------------

void Animator::SampleState(int layer, int state, float time, BonePose* out, uint8_t* mask, uint8_t bit) {
  const AnimatorState& s = controller_->layers[size_t(layer)].states[size_t(state)];
  if (!s.clip) return;
  const AnimationClip& clip = *s.clip;
  // Clamped clips let their clock run past the end; limiting it here is what holds the last pose.
  float t = std::min(time, clip.length);
  for (size_t c = 0; c < clip.curves.size(); ++c) {
    uint16_t b = s.curveBones[c];
    // The root curve has no bone slot; its movement reaches the object through RootMotionOf.
    if (b == AnimatorState::kRootCurve) continue;
    clip.curves[c].Sample(t, out[b]);
    mask[b] |= bit;
  }
}

// Writes only the bones marked in mask and leaves the other entries of out untouched, so callers
// must test the mask before reading. The layer must have a state.
void Animator::ComposeLayer(int layer, const BonePose* under, BonePose* out, uint8_t* mask) {
  const Playback& p = playback_[size_t(layer)];
  const size_t n = bones_.size();
  std::fill_n(mask, n, uint8_t{0});
  std::copy_n(under, n, scratchA_.begin());
  SampleState(layer, p.state, p.time, scratchA_.data(), mask, 1);
  if (p.from == kNone || p.fadeDuration <= 0) {
    for (size_t b = 0; b < n; ++b)
      if (mask[b]) out[b] = scratchA_[b];
    return;
  }
  // Both sides start from the same underlying pose, so a bone keyed by only one of the two states
  // fades to or from what lies below it.
  std::copy_n(under, n, scratchB_.begin());
  if (p.from >= 0) {
    SampleState(layer, p.from, p.fromTime, scratchB_.data(), mask, 2);
  } else {
    const BonePose* snap = snapshots_.data() + size_t(layer) * n;
    const uint8_t* snapMask = snapshotMasks_.data() + size_t(layer) * n;
    for (size_t b = 0; b < n; ++b)
      if (snapMask[b]) {
        scratchB_[b] = snap[b];
        mask[b] |= 2;
      }
  }
  // At 0.1 s into a 0.4 s fade w is 0.25: a quarter of the way from the outgoing pose to the new
  // one.
  float w = std::clamp(p.fade / p.fadeDuration, 0.0f, 1.0f);
  for (size_t b = 0; b < n; ++b)
    if (mask[b]) out[b] = Blend(scratchB_[b], scratchA_[b], w);
}

// Returns the movement in the frame of the object at the start of the step, so the caller can
// apply it whatever way the object faces.
Animator::RootDelta Animator::RootMotionOf(const AnimatorState& s, float t0, int wraps, float t1) const {
  RootDelta total{Vector3::zero(), Quaternion::identity()};
  if (s.rootCurve < 0 || !s.clip) return total;
  const BoneCurve& curve = s.clip->curves[size_t(s.rootCurve)];
  auto add = [&](float a, float b, int times) {
    BonePose pa, pb;
    curve.Sample(a, pa);
    curve.Sample(b, pb);
    const Quaternion inv = Quaternion::Inverse(pa.rotation);
    const Vector3 dp = inv * (pb.position - pa.position);
    const Quaternion dr = inv * pb.rotation;
    for (int k = 0; k < times; ++k) Accumulate(total.position, total.rotation, dp, dr);
  };
  const float len = s.clip->length;
  // With both ends limited to the length, a clamped clip that has finished adds no further
  // movement.
  if (!ClipLoops(s)) {
    add(std::min(t0, len), std::min(t1, len), 1);
  } else if (wraps == 0) {
    add(t0, t1, 1);
  } else {
    // With 3 wraps this adds the rest of the first pass, two whole passes and the start of the
    // last. Sampling straight from t0 to t1 would lose the distance covered by the loops.
    add(t0, len, 1);
    add(0, len, std::min(wraps - 1, kMaxPassesPerFrame));
    add(0, t1, 1);
  }
  return total;
}

// ---- the frame ----------------------------------------------------------------------------------

bool Animator::FireEvents(const AnimationClip& clip, float t0, int wraps, float t1, bool fromStart) {
  // Receivers may call back into this animator; a changed counter afterwards means the remaining
  // events belong to a state no longer playing.
  const uint32_t generation = generation_;
  auto fire = [&](const AnimationEvent& e) {
    GameObject& owner = gameObject();
    // By index: a receiver may add components.
    for (size_t i = 0; i < owner.components().size(); ++i) {
      Component* c = owner.components()[i].get();
      if (!c->enabled()) continue;
      auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
      if (!receiver) continue;
      // Caught per receiver, so one that throws does not keep the event from the others.
      try {
        receiver->OnAnimationEvent(e.functionName, e.args);
      } catch (const std::exception& ex) {
        Log::Error("animation event '" + e.functionName + "' on '" + owner.name + "': " + ex.what());
      } catch (...) {
        Log::Error("animation event '" + e.functionName + "' on '" + owner.name + "': unknown exception");
      }
      if (!owner.activeInHierarchy()) break;
    }
    // A receiver that switched state, controller or this animator off ends this clip's events.
    return generation == generation_ && isActiveAndEnabled();
  };
  // Playback ran from t0 over `wraps` seams to t1. Compared in clip time, never by multiplying
  // out passes, so an event at a seam fires exactly once however the floats round.
  auto due = [&](float et) { return et > t0 || (fromStart && et >= t0); };
  const float len = clip.length;
  if (!clip.loop || len <= 0 || wraps == 0) {
    const float end = clip.loop && len > 0 ? t1 : std::min(t1, std::max(len, 0.0f));
    for (const AnimationEvent& e : clip.events) {
      // Stopping at the first later event relies on the clip's events being sorted by time.
      if (e.time > end) break;
      if (due(e.time) && !fire(e)) return false;
    }
    return true;
  }
  // No upper limit here: playback ran through the end, so an event at exactly the clip's length is
  // included.
  for (const AnimationEvent& e : clip.events)  // the rest of the first pass
    if (due(e.time) && !fire(e)) return false;
  // Counting from 1 gives wraps - 1 whole passes, the same split as in RootMotionOf.
  for (int k = 1; k < std::min(wraps, kMaxPassesPerFrame); ++k)  // whole passes
    for (const AnimationEvent& e : clip.events)
      if (!fire(e)) return false;
  // No due() test: the last pass began at 0, so an event at 0 fires. One at exactly t1 fires now
  // and not next frame, where it is no longer later than t0.
  for (const AnimationEvent& e : clip.events) {  // the start of the last one
    if (e.time > t1) break;
    if (!fire(e)) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (!controller_ || playback_.empty()) return;
  // Events may swap the controller; this keeps its clips alive until the frame is done.
  const std::shared_ptr<const AnimationControllerAsset> controller = controller_;
  // Written as a negated test so that NaN also becomes 0. Such a frame still evaluates transitions
  // and writes the pose.
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
  if (!bound_) Bind();

  const bool immediate = !entered_;
  entered_ = true;
  // Read and cleared before the loop, so all layers see the same answer even when an earlier one
  // switches state.
  const bool anyStateDue = paramsChanged_;
  paramsChanged_ = false;  // a transition started now sets it again: the new state is looked at next frame
  const int layers = layerCount();
  for (int l = 0; l < layers; ++l) Evaluate(l, immediate, anyStateDue);

  const float rate = speed > 0 && std::isfinite(speed) ? speed : 0.0f;
  RootDelta root{Vector3::zero(), Quaternion::identity()};
  bool moved = false;
  for (int l = 0; l < layers; ++l) {
    Playback& p = playback_[size_t(l)];
    if (p.state < 0) continue;
    const AnimatorLayer& L = controller->layers[size_t(l)];
    const AnimatorState& s = L.states[size_t(p.state)];
    const float advance = dt * rate * s.speed;
    const bool rootMotion = l == 0 && applyRootMotion;

    RootDelta fromDelta{Vector3::zero(), Quaternion::identity()};
    if (p.from != kNone) {
      if (p.from >= 0) {
        const AnimatorState& f = L.states[size_t(p.from)];
        const float fromT0 = p.fromTime;
        const int fromWraps = Step(f, p.fromTime, p.fromPasses, dt * rate * f.speed);
        if (rootMotion) fromDelta = RootMotionOf(f, fromT0, fromWraps, p.fromTime);
      }
      // The fade follows the animator's speed but not the state's, so speed 0 freezes it with
      // everything else.
      p.fade += dt * rate;
    }
    const float t0 = p.time;
    const int wraps = Step(s, p.time, p.passes, advance);
    if (rootMotion) {
      RootDelta d = RootMotionOf(s, t0, wraps, p.time);
      // Coming from a snapshot, fromDelta is still zero, so root movement grows from standstill
      // along with the fade.
      if (p.from != kNone && p.fadeDuration > 0) {
        float w = std::clamp(p.fade / p.fadeDuration, 0.0f, 1.0f);
        d.position = Vector3::LerpUnclamped(fromDelta.position, d.position, w);
        d.rotation = Quaternion::Slerp(fromDelta.rotation, d.rotation, w);
      }
      root = d;
      moved = s.rootCurve >= 0 || (p.from >= 0 && L.states[size_t(p.from)].rootCurve >= 0);
    }
    // Cleared only after the root motion has used the fade; from here the new state is composed
    // alone.
    if (p.from != kNone && p.fade >= p.fadeDuration) p.from = kNone;

    if (advance > 0) {
      const bool fromStart = p.fromStart;
      // Cleared before the events fire, because a receiver that calls Play sets it again for the
      // new state, and a later clear would lose that. A frame with no advance skips this and keeps
      // the start event due.
      p.fromStart = false;
      if (s.clip && !s.clip->events.empty() && layerWeights_[size_t(l)] > 0) {
        FireEvents(*s.clip, t0, wraps, p.time, fromStart);
        // Switched off, or given another controller: this frame is over for it.
        if (!isActiveAndEnabled() || controller_ != controller || !bound_) return;
      }
    }
  }

  if (moved) {
    Transform& self = transform();
    // The movement is turned by the rotation before this step, so position goes first.
    self.SetLocalPosition(self.localPosition() + self.localRotation() * root.position);
    self.SetLocalRotation(self.localRotation() * root.rotation);
  }

  const size_t n = bones_.size();
  // Starting from rest each frame keeps blends from building up on last frame's result.
  std::copy_n(rest_.begin(), n, pose_.begin());
  for (int l = 0; l < layers; ++l) {
    const float w = layerWeights_[size_t(l)];
    if (w <= 0 || playback_[size_t(l)].state < 0) continue;
    // Each layer is composed over the sum of those before it; at weight 0.5 its bones end halfway
    // between that and the layer's own pose.
    ComposeLayer(l, pose_.data(), layerPose_.data(), mask_.data());
    for (size_t b = 0; b < n; ++b)
      if (mask_[b]) pose_[b] = w >= 1 ? layerPose_[b] : Blend(pose_[b], layerPose_[b], w);
  }
  for (size_t b = 0; b < n; ++b) {
    Transform* t = bones_[b].get();
    if (!t) continue;
    t->SetLocalPosition(pose_[b].position);
    t->SetLocalRotation(pose_[b].rotation);
    t->SetLocalScale(pose_[b].scale);
  }

  // Runs after the bones are written, so receivers see this frame's pose, and a look-at they set
  // takes effect in the same frame.
  CallIK();
  if (isActiveAndEnabled()) ApplyLookAt();
}

void Animator::CallIK() {
  GameObject& owner = gameObject();
  // Walks by index, since a receiver may add components and grow the list.
  for (size_t i = 0; i < owner.components().size(); ++i) {
    Component* c = owner.components()[i].get();
    if (!c->enabled()) continue;
    auto* receiver = dynamic_cast<AnimatorIKReceiver*>(c);
    if (!receiver) continue;
    try {
      receiver->OnAnimatorIK(0);
    } catch (const std::exception& ex) {
      Log::Error("OnAnimatorIK on '" + owner.name + "': " + ex.what());
    } catch (...) {
      Log::Error("OnAnimatorIK on '" + owner.name + "': unknown exception");
    }
    if (!isActiveAndEnabled()) return;
  }
}

void Animator::ApplyLookAt() {
  if (lookAtWeight_ <= 0) return;
  Transform* head = lookAtTransform_.get();
  if (!head) return;
  Vector3 d = lookAtPosition_ - head->position();
  // A target on the bone itself gives no direction to turn to.
  if (d.sqrMagnitude() < 1e-10f) return;
  // Turns from the bone's current world rotation, so it must follow the pose writing, which would
  // otherwise overwrite it.
  head->SetRotation(Quaternion::Slerp(head->rotation(), Quaternion::LookRotation(d), lookAtWeight_));
}

// ---- inverse kinematics -------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 p) {
  // A non-finite point is dropped and the last good one stays. The goal's enum value is the array
  // index, so the arrays need one entry per goal.
  if (p.IsFinite()) ikPosition_[size_t(goal)] = p;
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ikPosition_[size_t(goal)]; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
  if (std::isfinite(w)) ikWeight_[size_t(goal)] = std::clamp(w, 0.0f, 1.0f);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ikWeight_[size_t(goal)]; }
void Animator::SetLookAtPosition(Vector3 p) {
  if (p.IsFinite()) lookAtPosition_ = p;
}
void Animator::SetLookAtWeight(float w) {
  if (std::isfinite(w)) lookAtWeight_ = std::clamp(w, 0.0f, 1.0f);
}

}  // namespace wb
