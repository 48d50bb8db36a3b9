#pragma once
// AnimationClip: keyframed local poses of the bones under an animator, addressed by path from the
// animator's object ("Hips/Spine/Head"), and events at clip times. Plain data shared by every
// animator that plays it (hold it by shared_ptr<const>); author it with ClipBuilder, which sorts
// the keys and events and checks them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

// ---- keys and curves --------------------------------------------------------------------------
struct Vector3Key {
  float time = 0;  // seconds into the clip
  Vector3 value;
};
struct QuaternionKey {
  float time = 0;  // seconds into the clip
  Quaternion value;
};

// The great-circle arc from one rotation key to the next, so sampling needs no acos.
struct RotationArc {
  float angle = 0;   // half the rotation between the keys, radians; 0 interpolates linearly
  float invSin = 0;  // 1 / sin(angle)
};

// A local pose: what a clip writes into one bone's Transform.
struct BonePose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
};

// The keyed channels of one bone. An empty channel leaves that part of the pose to what lies
// beneath (the rest pose or a lower layer). Between keys values are interpolated linearly
// (rotations by slerp); before the first key and after the last the end key holds.
struct BoneCurve {
  std::string path;                     // from the animator's object; "" is the root-motion curve
  std::vector<Vector3Key> position;     // local position, metres; sorted by time
  std::vector<QuaternionKey> rotation;  // local rotation; sorted by time
  std::vector<Vector3Key> scale;        // local scale; sorted by time
  std::vector<RotationArc> arcs;        // per pair of rotation keys (filled by Link)

  void Sample(float time, BonePose& pose) const;  // overwrites the keyed channels only; no allocation
  // Puts each rotation key in the hemisphere of the one before (the short way round) and fills
  // arcs. ClipBuilder calls it; a curve made by hand samples correctly without, only slower.
  void Link();
};

// ---- events -------------------------------------------------------------------------------------
// The values an event hands its receiver; unused ones keep their defaults. A method may read any
// of them (an event such as "ShootLockOnOff" reads the int and the float).
struct AnimationEventArgs {
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationEvent {
  float time = 0;            // seconds into the clip, 0..length
  std::string functionName;  // the method called on the components of the animator's object
  AnimationEventArgs args;
};

// ---- the clip -----------------------------------------------------------------------------------
struct AnimationClip {
  std::string name;
  float length = 0;                    // seconds; 0 is a single still pose
  bool loop = false;                   // true wraps; false holds the last pose
  std::vector<BoneCurve> curves;       // at most one per path
  std::vector<AnimationEvent> events;  // sorted by time

  int FindCurve(std::string_view path) const;  // index into curves, -1 when none
};

// Authoring in code: ClipBuilder("Walk").Length(1).Loop().Rotation("Hips/LegL", 0.5f, {30, 0, 0})
//   .Event(0.5f, "HitOnDoor").Build(). Keys may come in any order. Non-finite keys are dropped and
// events outside the clip are moved to its nearest end, each with a warning.
class ClipBuilder {
 public:
  explicit ClipBuilder(std::string name);

  ClipBuilder& Length(float seconds);  // unset: the latest key or event time
  ClipBuilder& Loop(bool on = true);
  ClipBuilder& Position(std::string_view path, float time, Vector3 localPosition);
  ClipBuilder& Rotation(std::string_view path, float time, Vector3 localEulerDegrees);
  ClipBuilder& Rotation(std::string_view path, float time, Quaternion localRotation);
  ClipBuilder& Scale(std::string_view path, float time, Vector3 localScale);
  ClipBuilder& Event(float time, std::string functionName, AnimationEventArgs args = {});

  std::shared_ptr<const AnimationClip> Build();  // the builder is spent afterwards

 private:
  BoneCurve* Curve(std::string_view path, float time, bool finiteValue);
  AnimationClip clip_;
  bool lengthSet_ = false;
};

}  // namespace wb
