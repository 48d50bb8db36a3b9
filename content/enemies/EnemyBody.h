#pragma once
// EnemyBody: the shared pieces every enemy template is built from. A template is a root (the
// controller, its character controller, body, audio source and ground probe) with a model child
// that carries the animator; under the model a tree of bones, each a kinematic body with a
// collider and a joint to the bone above (the ragdoll), dressed in coloured primitives that have
// no collider of their own. Bones keep an identity rest rotation; anything angled is a child
// piece, so the shared clips (EnemyAnimations) pose every body alike. Sizes are in metres at the
// template's own scale: the level gives every enemy unit scale, so bigness is built in.

#include "content/enemies/EnemyAnimations.h"
#include "enemies/EnemyType.h"
#include "platform/Effects.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace wb {

class EnemyController;

namespace EnemyBody {

// ---- layers ----
// Body parts ("Enemy") are what arrows strike; they pass through other enemies' parts, so a
// crowd never jams and ragdolls never tangle. The walking capsule on the root ("EnemyRoot")
// lets arrows through to the body parts inside it and passes through other enemies; it touches
// everything else: the world it walks on and the trigger volumes it enters (gate area, path
// triggers, blast volumes, which therefore keep off the "Arrow" layer).
constexpr int kEnemyLayer = 12;
constexpr int kEnemyRootLayer = 13;
void SetUpLayers();  // names the two layers and sets their collisions; idempotent
int GroundMask();    // what the gravity probe stands on: all but enemies, arrows and "Ignore Raycast"

// ---- pieces ----
// A visible primitive under `parent`: size is the full extent in metres along each local axis.
GameObject* Piece(Transform& parent, const char* name, PrimitiveType type, Vector3 position, Vector3 size, Color color,
                  Vector3 euler = {});
Material Glow(Color color);  // an unlit, self-lit surface (eyes, embers)

// ---- bones ----
struct Shape {
  enum class Kind { Capsule, Box } kind = Kind::Capsule;
  Vector3 center;
  float radius = 0.1f, height = 0.4f;  // capsule, along `axis` (0 X, 1 Y, 2 Z)
  int axis = 1;
  Vector3 size{0.2f, 0.2f, 0.2f};      // box
  static Shape Capsule(Vector3 center, float radius, float height, int axis = 1) {
    Shape s;
    s.center = center, s.radius = radius, s.height = height, s.axis = axis;
    return s;
  }
  static Shape Box(Vector3 center, Vector3 size) {
    Shape s;
    s.kind = Kind::Box, s.center = center, s.size = size;
    return s;
  }
};
// A ragdoll bone under `parent`: kinematic while alive, joined to the nearest body above it.
Transform& Bone(Transform& parent, const char* name, Vector3 position, const Shape& shape, float mass);

// ---- the root ----
struct RootSize {
  float height = 1.8f, radius = 0.3f;  // the character controller's capsule
  EnemyAnimations::Skeleton skeleton = EnemyAnimations::Skeleton::Humanoid;
};
// Fills a fresh root (already carrying its controller) with the parts every enemy has and a
// "Model" child carrying the animator and its wrappers; returns the model. The controller gets
// its kind in both kind records, gravity on, and the soldier's door damage.
Transform& SetUpRoot(EnemyController& ec, EnemyType::Type kind, RootSize size);
// A root of class T (EnemyController or a subclass) named `name`, in the current build target.
template <class T>
T& Root(const char* name, EnemyType::Type kind, RootSize size, Transform** model) {
  GameObject* root = GameObject::Create(name);
  T& ec = root->AddComponent<T>();
  *model = &SetUpRoot(ec, kind, size);
  return ec;
}
// A shield that hits wear down: a kinematic body with a box collider under `parent`.
Transform& ShieldBody(Transform& parent, Vector3 position, Vector3 size, Vector3 euler = {});
// The door-strike puff, replayed at each strike, at `parent`.
ParticleSystem& StrikeDust(Transform& parent, Vector3 position, float size);

// ---- humanoids ----
struct HumanLook {
  Color skin{0.87f, 0.69f, 0.55f, 1};
  Color shirt{0.55f, 0.4f, 0.25f, 1};
  Color pants{0.3f, 0.25f, 0.2f, 1};
  Color boots{0.2f, 0.15f, 0.1f, 1};
  float bulk = 1;  // torso and limb girth
};
struct Humanoid {
  float s = 1;  // the body's scale; a 1 body is 1.8 m tall
  Transform *hips, *spine, *head, *armL, *forearmL, *armR, *forearmR, *legL, *shinL, *legR, *shinR;
  Vector3 hand() const { return {0, -0.29f * s, 0}; }  // under a forearm: where the hand grips
};
// The 11 bones of a standing body, feet at the model's origin, with skin, clothes and boots.
// Without arms the ArmL/ArmR branches are left for the caller (the shield-over-the-head soldier).
Humanoid BuildHumanoid(Transform& model, float scale, const HumanLook& look, bool arms = true);

// ---- four legs ----
struct QuadLook {
  Color hide, belly, horn, eyes;
  float length = 2.4f, height = 1.5f, girth = 1;  // body length, shoulder height
};
struct Quadruped {
  Transform *body, *neck, *head, *tail;
  Transform *leg[4], *shin[4];  // FL, FR, BL, BR
  float length, height, girth;
};
Quadruped BuildQuadruped(Transform& model, const QuadLook& look);

// ---- spiders ----
struct SpiderLook {
  Color body, legs, marks, eyes;
  float size = 2;  // body length
};
struct Spider {
  Transform *body, *head;
  Transform* legs[2][4];  // [L, R][front to back]
  float size;
};
Spider BuildSpider(Transform& model, const SpiderLook& look);

}  // namespace EnemyBody
}  // namespace wb
