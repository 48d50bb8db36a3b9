#pragma once
// Collider: a shape for contacts, triggers and queries. It rides on the nearest enabled Rigidbody
// on its object or above it (several colliders under one body form one compound shape); without
// one it is static. A trigger reports overlaps instead of pushing. The object's layer (0..31)
// decides, through the layer collision matrix, what it may touch. Disabled colliders and
// colliders of inactive objects are not in the world.

#include "platform/Math.h"
#include "platform/physics/PhysicsSlot.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace wb {

struct ColliderRecord;
class Rigidbody;

class Collider : public Component {
 public:
  // ---- settings ----
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);  // copied

  // ---- queries ----
  Rigidbody* attachedRigidbody() const;  // the body it rides on, or null when static
  Bounds bounds() const;                 // world axis-aligned box around the shape
  virtual ColliderShape shape() const = 0;  // local shape description

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

 protected:
  void ShapeChanged();  // a subclass setting changed: rebuilt before the next step or query

 private:
  friend class BulletWorld;
  friend class CharacterController;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  PhysicsSlot<ColliderRecord> slot_;
};

}  // namespace wb
