#pragma once
// CharacterJoint: a ball-and-socket joint with twist and swing limits, for ragdoll bones. It sits
// on a bone with a Rigidbody and holds it to `connectedBody` (the parent bone; none: a fixed
// point in the world) at `anchor`. The limits are relative to the pose the two bodies had when
// the joint was made (when both entered the world). It acts only while one of them is dynamic.

#include "platform/Math.h"
#include "platform/physics/PhysicsSlot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wb {

struct JointRecord;
class Rigidbody;

class CharacterJoint final : public Component {
  WB_COMPONENT(CharacterJoint)
 public:
  // Read when the joint is made; change them before it enters the world (or disable and enable it).
  Ref<Rigidbody> connectedBody;
  Vector3 anchor;                        // local point of this object (scaled)
  Vector3 axis = Vector3::right();       // local twist axis
  Vector3 swingAxis = Vector3::up();     // local axis of swing 1 (made square to `axis`)
  float lowTwistLimit = -20.0f;          // degrees about `axis`, -180..0
  float highTwistLimit = 70.0f;          // degrees, 0..180
  float swing1Limit = 40.0f;             // degrees about swingAxis, 0..180
  float swing2Limit = 40.0f;             // degrees about axis × swingAxis, 0..180
  bool enableCollision = false;          // whether the two bodies still collide with each other

  bool isActing() const;                 // in the world and one side dynamic

  void OnEnable() override;
  void OnDisable() override;
  ~CharacterJoint() override;

 private:
  friend class BulletWorld;
  PhysicsSlot<JointRecord> slot_;
};

}  // namespace wb
