#pragma once
// BulletWorld: the Bullet side of a PhysicsWorld. Internal to the engine: only the sources under
// platform/physics/ include it.
//
// Every live component has a record here. Records are placed into Bullet lazily by Flush (before
// each step and each query), so an object that is switched on and off within a frame, or whose
// colliders arrive one by one, costs one build. Leaving is immediate, because the component or
// its object may be about to die. Solid colliders riding a body are parts of that body's shape
// (a compound when there are several or they sit off its centre); triggers and static colliders
// have Bullet objects of their own; a trigger riding a body follows its transform each step.
//
// The class is implemented in parts: BulletWorld.cpp (lifetime and membership), BulletBodies.cpp
// (colliders, bodies, joints), BulletBodyMotion.cpp (a body's motion for Rigidbody, which makes
// no Bullet calls of its own), BulletStep.cpp (the step), BulletEvents.cpp (contacts and events),
// BulletQueries.cpp and BulletCharacter.cpp; BulletInternal.h holds what they share.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Object.h"

namespace wb {

class CharacterController;
class CharacterJoint;
class Collider;
class GameObject;
class LayeredBroadphase;
class Rigidbody;
class Scene;
class Transform;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// What each object we hand to Bullet points at (its user pointer).
struct WorldObject {
  BodyRecord* body = nullptr;          // the body this object is, or the body a trigger rides on
  ColliderRecord* collider = nullptr;  // set when the object belongs to one collider (not a body)
  Transform* transform = nullptr;
  Motion motion = Motion::Static;
  bool trigger = false;
  bool controller = false;
  bool hasShape = false;
  bool touching = false;      // in contact during the step being integrated
  uint32_t layers = 0;        // bits of the layers of its colliders
  uint32_t collidesWith = 0;  // layers they may touch
};

struct ColliderRecord {
  Collider* component = nullptr;
  CharacterController* controller = nullptr;  // when the collider is one
  ObjectId id;
  uint32_t serial = 0;   // order of entry into the world; never reused
  size_t index = 0;      // in BulletWorld::colliders_
  bool pending = false;  // waiting for Flush to be placed
  bool placed = false;
  BodyRecord* body = nullptr;  // the body it is a part of or rides on (placed only)

  // What the current Bullet shape was built from.
  ColliderShape desc;
  Vector3 scale;
  int layer = 0;
  bool trigger = false;
  std::unique_ptr<btCollisionShape> shape;  // null while its scale makes it empty

  // Static, trigger and controller colliders: an object of their own.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  WorldObject tag;
  Vector3 position;       // transform pose last applied to the object
  Quaternion rotation;
  Vector3 relPosition;    // parts: pose relative to the body's object when built
  Quaternion relRotation;
};

struct BodyRecord {
  Rigidbody* component = nullptr;
  ObjectId id;
  uint32_t serial = 0;
  size_t index = 0;
  bool pending = false;   // waiting for Flush to (re)build
  bool fresh = true;      // never built: take velocities from the component
  bool inWorld = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body with no parts
  std::vector<ColliderRecord*> parts;          // solid colliders riding on it
  std::vector<ColliderRecord*> children;       // parts in compound child order (empty ones left out)
  std::vector<ColliderRecord*> riders;         // triggers riding on it
  std::vector<JointRecord*> joints;
  bool direct = false;   // the one part's shape is the body's shape
  WorldObject tag;
  Motion motion = Motion::Dynamic;
  Vector3 lastPosition;  // the transform's pose at the last sync or write-back
  Quaternion lastRotation;
  Vector3 comOffset;     // centre of mass used, in the object's axes
  // Per step scratch.
  Vector3 preVelocity;
  btVector3 preCentre;
  bool wasActive = false;
  int depth = 0;
  float ccdThreshold = 0;  // continuous mode: motion per step beyond which the path is checked
  bool ccdFast = false;    // this step: moved beyond the threshold
  float ccdHit = 1;        // this step: first surface along the path, as a fraction of it
  btVector3 ccdNormal;     // and that surface's normal
};

struct JointRecord {
  CharacterJoint* component = nullptr;
  ObjectId id;
  size_t index = 0;
  BodyRecord* own = nullptr;        // bodies the constraint was made for
  BodyRecord* connected = nullptr;  // null: the world
  bool toWorld = false;
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool inWorld = false;
  bool queued = false;   // on the list Flush resolves
  bool waiting = false;  // a body it needs is not in the world yet
};

class BulletWorld {
 public:
  explicit BulletWorld(Scene& scene);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  static BulletWorld* BySerial(uint64_t serial);  // null when that world has gone
  static BulletWorld& Of(GameObject& object);       // the world of the object's scene, made on demand
  uint64_t serial() const { return serial_; }
  Scene& scene() const { return *scene_; }

  // ---- membership (OnEnable / OnDisable of the components) ----
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);
  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Join(CharacterJoint& joint);
  void Leave(CharacterJoint& joint);
  void Flush();  // places what joined or changed since the last flush

  // ---- changes of settings ----
  void Rebuild(BodyRecord& body);          // kinematic, mass, centre of mass
  void Rebuild(ColliderRecord& collider);  // shape, trigger flag
  void ApplyMaterial(ColliderRecord& collider);
  void ApplyDamping(BodyRecord& body);
  void ApplyGravity(BodyRecord& body);
  void ApplyConstraints(BodyRecord& body);

  // ---- body access for Rigidbody (Flush first) ----
  btRigidBody* Built(BodyRecord& body);    // the Bullet body when it is in the world, else null
  void Teleport(BodyRecord& body, bool updateAabb = true);  // the transform moved: carry the body along

  // ---- a body's motion, for Rigidbody; `body` must be Built ----
  // Velocities are world metres per second and radians per second; points are world points.
  static Vector3 Velocity(BodyRecord& body);
  static void SetVelocity(BodyRecord& body, Vector3 metresPerSecond);  // wakes it unless zero
  static Vector3 AngularVelocity(BodyRecord& body);
  static void SetAngularVelocity(BodyRecord& body, Vector3 radiansPerSecond);  // wakes it unless zero
  static Vector3 PointVelocity(BodyRecord& body, Vector3 worldPoint);
  static Vector3 CentreOfMass(BodyRecord& body);
  static Vector3 Origin(BodyRecord& body, Vector3 localCentreOfMass);  // the object's pivot
  static Quaternion Rotation(BodyRecord& body);
  // A push through the centre of mass, or at a world point; at once (impulse) or over the step.
  static void Push(BodyRecord& body, Vector3 force, const Vector3* atPoint, bool atOnce);
  static void Twist(BodyRecord& body, Vector3 torque, ForceMode mode);  // torque in degrees for the speed modes
  static bool Sleeping(BodyRecord& body);
  static void PutToSleep(BodyRecord& body);
  static void Wake(BodyRecord& body, bool force = false);

  // ---- stepping ----
  void Step(float dt);

  // ---- queries ----
  bool Raycast(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, RaycastHit* hit);
  void RaycastAll(Vector3 from, Vector3 dir, float maxDistance, int mask, bool triggers, std::vector<RaycastHit>& out);
  bool SphereCast(Vector3 from, float radius, Vector3 dir, float maxDistance, int mask, bool triggers, RaycastHit* hit);
  void OverlapSphere(Vector3 centre, float radius, int mask, bool triggers, std::vector<std::pair<uint32_t, Collider*>>& out);
  void SyncTransforms();

  // ---- character controllers ----
  CollisionFlags Move(ColliderRecord& controller, Vector3 motion);

  // ---- counts ----
  int bodyCount() const { return int(bodies_.size()); }
  int colliderCount() const { return int(colliders_.size()); }
  int jointCount() const;

  // Resolves a Bullet object and compound child index to the collider it stands for.
  static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
  static bool MayTouch(const WorldObject& a, const WorldObject& b);

 private:
  struct Contact {
    Vector3 point;
    Vector3 normal;  // towards the collider that receives it
    float distance;
  };
  // A pair of colliders found touching in a step, lower serial first.
  struct Touch {
    uint32_t lo = 0, hi = 0;
    ObjectId loId, hiId;
    ColliderRecord* a = nullptr;  // lo; valid during the step that found it only
    ColliderRecord* b = nullptr;
    bool trigger = false;
    uint8_t count = 0;
    Contact contacts[4];          // normals towards a
  };
  enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
  struct Event {
    EventKind kind;
    ObjectId self, other;
    uint8_t count = 0;
    Contact contacts[4];          // normals towards self
    Vector3 relativeVelocity;     // other minus self
  };

  void Place(ColliderRecord& c);
  void Unplace(ColliderRecord& c);
  void Build(BodyRecord& b);
  void Invalidate(BodyRecord& b);
  void DetachJoints(BodyRecord& b, bool destroy);
  void Queue(JointRecord& j);
  void ResolveJoints();
  void Resolve(JointRecord& j);
  void MakeConstraint(JointRecord& j);
  BodyRecord* BodyFor(const Collider& c) const;
  BodyRecord* RecordOf(const Rigidbody* body) const;
  bool BuildShape(ColliderRecord& c);
  void PoseObject(ColliderRecord& c, Vector3 position, Quaternion rotation);
  void RefreshTag(BodyRecord& b);
  void RefreshTag(ColliderRecord& c);
  void AddObject(ColliderRecord& c);
  void RemoveObject(ColliderRecord& c);
  void Migrate();
  void SyncBodies(bool updateAabbs);
  void SyncColliders(bool updateAabbs);
  void ApplyGlobals();
  void BeforeStep();
  void ClampContinuous();
  void WriteBack();
  void FindTouches();
  void Compare();
  void Deliver();
  Vector3 VelocityOf(const ColliderRecord& c) const;

  Scene* scene_;
  uint64_t serial_;
  uint32_t nextSerial_ = 1;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> capsulePlane_, planeCapsule_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<LayeredBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<JointRecord>> joints_;
  std::vector<ColliderRecord*> pendingColliders_;
  std::vector<BodyRecord*> pendingBodies_;
  std::vector<JointRecord*> pendingJoints_;
  std::vector<JointRecord*> waitingJoints_;
  bool flushing_ = false;

  Vector3 appliedGravity_;
  uint64_t appliedMatrix_ = 0;
  float lastStep_ = 0.02f;

  std::vector<BodyRecord*> dynamicScratch_, sortedScratch_, restingScratch_;
  std::vector<size_t> depthStarts_;
  std::vector<btCollisionObject*> nearScratch_;  // what a controller's move may meet
  std::vector<Touch> touches_, previous_;
  std::vector<Contact> contacts_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;  // the last delivery's list, kept for its storage
  Collision collision_;            // the same for the record handed to collision hooks
};

// The layer collision matrix (kept by platform/physics/Physics.cpp).
uint32_t LayerCollisionRow(int layer);  // bits of the layers `layer` may touch
uint64_t LayerMatrixVersion();          // changes whenever the matrix does

// Bullet and engine values convert one to one: the handedness is only in how axes are read.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace wb
