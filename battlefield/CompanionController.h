#pragma once
// CompanionController: a friendly figure standing on the field, animated and nothing more. An
// arrow striking it (CompanionDamage on every body part) makes it collapse as a ragdoll with the
// arrow stuck in it; no score, coin or game state follows.

#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class Animator;

class CompanionController : public Component {
  WB_COMPONENT(CompanionController)
 public:
  Ref<Animator> animator;                          // destroyed at the collapse
  std::vector<Ref<Rigidbody>> rigidID;             // under the animator's object
  std::vector<Ref<CharacterJoint>> characterJointID;
  std::vector<Ref<CapsuleCollider>> capsuleColliderID;  // under the root
  std::vector<Ref<BoxCollider>> BoxColliderID;
  bool IsDead = false;

  void Awake() override;
  void GetAllCharacterJoint();
  void ApplyScript();
  void OnOffRigibodies(bool value);  // kinematic = value, gravity = !value
  void Dead();
};

}  // namespace wb
