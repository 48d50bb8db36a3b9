#pragma once
// Animator: plays an AnimationControllerAsset on the bones under its object. Game code sets the
// controller's parameters by name; every frame, in the Animation phase, the AnimationSystem of
// the object's scene has it pick states by the transitions, advance them, fire the clip events
// at the components of this object (AnimationEventReceiver), write the bone poses and call the
// IK hook (AnimatorIKReceiver). It joins that system in OnEnable and leaves in OnDisable.
//
// Bones are bound once, by path from this object, the first frame it plays (and after
// SetController or Rebind); their local pose at that moment is the rest pose that un-keyed
// channels fall back to. Every bound bone is written every frame. A frame allocates nothing.
//
// Playback rules: time advances by the scaled frame time × speed × the state's speed. An event
// fires each time playback crosses its time, as often as a fast loop wraps within one frame;
// only the state playing (or being faded to) fires, never the one fading out, and a layer of
// weight 0 fires nothing. The first frame after the animator is enabled enters the state its
// parameters select without a fade; disabling it sends playback back to the default states.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationControllerAsset.h"

namespace wb {

class AnimationSystem;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator final : public Component {
  WB_COMPONENT(Animator)
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimationControllerAsset> controller);
  Animator(const Animator& other);  // settings and parameter values; playback starts afresh in the copy
  ~Animator() override;

  // ---- settings ----
  float speed = 1;               // playback rate, 1 normal; 0 freezes the pose and its events; < 0 acts as 0
  bool applyRootMotion = false;  // move this object by the base layer's root curve (path "")
  std::string lookAtBone;        // bone the look-at turns ("Hips/Spine/Head"), bound with the others; "" none

  void SetController(std::shared_ptr<const AnimationControllerAsset> controller);  // parameters to defaults, default states
  const AnimationControllerAsset* controller() const { return controller_.get(); }
  void Rebind();  // bind the bones again next frame (the hierarchy under this object changed)

  // ---- parameters by name; an unknown name or a wrong type logs once and does nothing ----
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);  // a non-finite value is ignored
  void SetBool(std::string_view name, bool value);
  int GetInteger(std::string_view name) const;        // 0 when unknown
  float GetFloat(std::string_view name) const;        // 0 when unknown
  bool GetBool(std::string_view name) const;          // false when unknown
  bool HasParameter(std::string_view name) const;

  // ---- layers ----
  int layerCount() const;
  void SetLayerWeight(int layer, float weight);  // 0..1, clamped; an unknown layer logs once
  float GetLayerWeight(int layer) const;         // 0 when unknown

  // ---- playback; an unknown state or layer logs once and does nothing ----
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);  // switch at once
  void CrossFade(std::string_view state, float seconds, int layer = 0, float normalizedTime = 0);
  const std::string& GetCurrentStateName(int layer = 0) const;  // playing or being faded to; "" none
  float GetCurrentStateNormalizedTime(int layer = 0) const;     // passes counted: 2.25 is a quarter into the third
  bool IsInTransition(int layer = 0) const;

  // ---- inverse kinematics: goals are kept for the renderer; the look-at turns lookAtBone ----
  void SetIKPosition(AvatarIKGoal goal, Vector3 worldPosition);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // 0..1, clamped
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  void SetLookAtPosition(Vector3 worldPosition);
  Vector3 GetLookAtPosition() const { return lookAtPosition_; }
  void SetLookAtWeight(float weight);  // 0..1, clamped: how far the bone's forward axis turns to the point
  float GetLookAtWeight() const { return lookAtWeight_; }

  // ---- driven by the AnimationSystem ----
  void Advance(float dt);  // one animation frame of dt scaled seconds
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  union Value {
    float f;
    int i;
  };
  struct Playback {
    int state = -1;        // destination (or only) state
    float time = 0;        // seconds into its clip; looping clips wrap into [0, length)
    int passes = 0;        // completed loops
    bool fromStart = true; // events at the start time are still due
    int from = kNone;      // state fading out, kSnapshot for a frozen blend, kNone
    float fromTime = 0;
    int fromPasses = 0;
    float fade = 0, fadeDuration = 0;  // seconds
  };
  static constexpr int kNone = -1, kSnapshot = -2;
  struct RootDelta {
    Vector3 position;
    Quaternion rotation;
  };

  int ParameterFor(std::string_view name, AnimatorParameterType type, const char* what) const;
  bool LayerOk(int layer, const char* what) const;
  void ResetPlayback();
  void Bind();
  void Evaluate(int layer, bool immediate, bool anyStateDue);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
  bool FireEvents(const AnimationClip& clip, float t0, int wraps, float t1, bool fromStart);
  void ComposeLayer(int layer, const BonePose* under, BonePose* out, uint8_t* mask);
  void SampleState(int layer, int state, float time, BonePose* out, uint8_t* mask, uint8_t bit);
  RootDelta RootMotionOf(const AnimatorState& s, float t0, int wraps, float t1) const;
  void ApplyLookAt();
  void CallIK();

  std::shared_ptr<const AnimationControllerAsset> controller_;
  std::vector<Value> params_;
  std::vector<float> layerWeights_;
  std::array<Vector3, 4> ikPosition_{};
  std::array<float, 4> ikWeight_{};
  Vector3 lookAtPosition_;
  float lookAtWeight_ = 0;

  // Playback and binding: never copied.
  std::vector<Playback> playback_;
  bool bound_ = false, entered_ = false, paramsChanged_ = true;
  uint32_t generation_ = 0;  // bumped by every state switch, so events of a replaced state stop
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> lookAtTransform_;
  std::vector<BonePose> rest_, pose_, layerPose_, scratchA_, scratchB_, snapshots_;
  std::vector<uint8_t> mask_, snapshotMasks_;
  AnimationSystem* system_ = nullptr;
  int systemIndex_ = -1;
};

}  // namespace wb
