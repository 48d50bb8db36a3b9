#pragma once
// Transform: position, rotation and scale relative to the parent, and the ordered children.
// World values are cached and recomputed lazily after any change above them.

#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace wb {

enum class Space { World, Self };

class Transform final : public Component {
  WB_COMPONENT(Transform)
 public:
  Transform() = default;
  Transform(const Transform& other);  // pose only; the hierarchy is rebuilt by the copier

  // ---- local pose ----
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // ---- world pose ----
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 dir) { SetRotation(Quaternion::LookRotation(dir)); }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // ---- moving ----
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents (null: to the scene root). worldPositionStays keeps the world pose.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  Transform* Find(std::string_view path) const;  // a direct child by name; "a/b" walks down
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void DetachChildren();

 private:
  friend class GameObject;
  friend class Scene;
  friend GameObject* CloneTree(const GameObject&, Scene&, Transform*);
  void MarkDirty();
  void Recompute() const;
  std::vector<Transform*>& Siblings() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable bool dirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
};

}  // namespace wb
