#pragma once
// Plain physics values shared by the components and the queries: force modes, flags, materials,
// hit and contact records. Records that hold pointers are transient: read them during the call
// or query that produced them and keep nothing.

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace wb {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// ---- modes and flags ---------------------------------------------------------------------------
enum class ForceMode : uint8_t {
  Force,           // newtons, spread over the next step (F·dt/m)
  Acceleration,    // m/s², spread over the next step, mass ignored
  Impulse,         // N·s, at once (J/m)
  VelocityChange,  // m/s, at once, mass ignored
};

enum class QueryTriggerInteraction : uint8_t { Ignore, Collide };

enum class CollisionDetectionMode : uint8_t {
  Discrete,    // contacts found at the step's start poses only
  Continuous,  // a fast body is stopped where its path first meets a surface (arrows)
};

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8,
  FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64,
  FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint8_t(a) | uint8_t(b));
}
constexpr bool operator&(RigidbodyConstraints a, RigidbodyConstraints b) { return (uint8_t(a) & uint8_t(b)) != 0; }

// What a character controller's last move touched.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) | uint8_t(b)); }
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool operator&(CollisionFlags a, CollisionFlags b) { return (uint8_t(a) & uint8_t(b)) != 0; }

// ---- surfaces ----------------------------------------------------------------------------------
// Friction and bounce of a collider's surface; two touching surfaces use the average of each value.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;  // 0.. (the solver has one friction; this one is used)
  float staticFriction = 0.6f;   // kept for authored data
  float bounciness = 0.0f;       // 0 (no bounce) .. 1
  bool operator==(const PhysicMaterial&) const = default;
};

// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Plane };
  Kind kind = Kind::Box;
  Vector3 center;                  // local offset
  Vector3 size = Vector3::one();   // Box: full edge lengths
  float radius = 0.5f;             // Sphere, Capsule
  float height = 2.0f;             // Capsule: end to end, caps included
  int direction = 1;               // Capsule: 0 X, 1 Y, 2 Z axis
  bool operator==(const ColliderShape&) const = default;
};

// ---- query results -----------------------------------------------------------------------------
struct RaycastHit {
  Vector3 point;            // world
  Vector3 normal;           // world, unit, facing the ray
  float distance = 0;       // metres from the origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;  // the collider's attached body, or null
  Transform* transform() const;  // the collider's transform, or null
};

// ---- contacts ----------------------------------------------------------------------------------
struct ContactPoint {
  Vector3 point;            // world
  Vector3 normal;           // world, unit, from the other collider towards this one
  float separation = 0;     // metres; negative while overlapping
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter/Exit of the components on either side; names the other side.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body, or null when it is static
  GameObject* gameObject = nullptr;  // its object
  Transform* transform = nullptr;
  Vector3 relativeVelocity;          // the other's velocity minus this side's, before the step (m/s)
  std::vector<ContactPoint> contacts;  // empty on exit
  int contactCount() const { return int(contacts.size()); }
  ContactPoint GetContact(int index) const { return index >= 0 && index < contactCount() ? contacts[size_t(index)] : ContactPoint{}; }
};

}  // namespace wb
