#pragma once
// 3D physics on Bullet: rigid bodies, colliders and triggers, joints for ragdolls, a character
// controller, contact and trigger events, ray casts and overlaps. Each class has its own header
// under platform/physics/; no Bullet type appears in any of them.
//
//   Rigidbody            mass, kinematic/gravity flags, velocity, forces, explosion push, sleep
//   Collider             base: trigger flag, material, attached body, bounds
//   BoxCollider SphereCollider CapsuleCollider GroundCollider
//   CharacterController  a capsule moved by code with collide-and-slide
//   CharacterJoint       twist/swing-limited ball joint between two bodies
//   PhysicsWorld         the per-scene world; steps in the PhysicsStep phase
//   Physics::            gravity, layer collision matrix, Raycast, RaycastAll, SphereCast, OverlapSphere
//
// Events: OnCollisionEnter/Exit(const Collision&) and OnTriggerEnter/Exit(Collider& other) reach
// the enabled components of both objects (and of a collider's body object when it differs), once
// per pair, after the step that found the change — never inside it. A collider that leaves the
// world (disabled, inactive, destroyed) ends its pairs without exit events.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
