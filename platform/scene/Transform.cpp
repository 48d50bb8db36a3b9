/*
 * Stores each pose relative to the parent and works out world values on demand. Setters change the
 * local fields and call MarkDirty, which spreads down the tree; localToWorldMatrix and rotation
 * recompute a dirty node, bringing its parents up to date first. World setters convert their value
 * into the parent's space before storing it. SetParent keeps the sibling lists, scene ownership
 * and activation in step with the new parent.
 */
#include "platform/scene/Transform.h"

#include "platform/Check.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

// The copy has no parent or children and starts dirty, so its world values are computed on the
// first read after CloneTree has linked it.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

void Transform::MarkDirty() {
  dirty_ = true;
  // A dirty node's descendants are all dirty already, so the walk stops there.
  for (Transform* c : children_)
    if (!c->dirty_) c->MarkDirty();
}

// Reading the parent cleans it first, so a clean node has no dirty ancestor; the early stop in
// MarkDirty depends on this.
void Transform::Recompute() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = (parent_->rotation() * localRotation_).normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) Recompute();
  return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
  WB_REJECT_NONFINITE("Transform::SetLocalPosition", p);
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  WB_REJECT_NONFINITE("Transform::SetLocalRotation", q);
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  WB_REJECT_NONFINITE("Transform::SetLocalScale", s);
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

Quaternion Transform::rotation() const {
  if (dirty_) Recompute();
  return worldRotation_;
}

// Multiplies local scales up the chain, axis by axis, ignoring rotation; under a rotated parent
// with uneven scale it only approximates the world scale.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  WB_REJECT_NONFINITE("Transform::SetPosition", p);
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
  WB_REJECT_NONFINITE("Transform::SetRotation", q);
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(Vector3 d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion e = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * e);
  else SetRotation(e * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : gameObject().scene()->roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot go below itself.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;
  // Read before any link changes, as these values depend on the old parents.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  // Siblings() looks at parent_ and the scene, so the old list is fetched before either changes
  // and the new one after both.
  auto& from = Siblings();
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  Scene* oldScene = gameObject().scene();
  Scene* newScene = newParent ? newParent->gameObject().scene() : oldScene;
  if (newScene != oldScene) newScene->Adopt(gameObject());
  parent_ = newParent;
  Siblings().push_back(this);

  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr).normalized();
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives 3; a zero parent axis gives 0 instead of a
    // division by zero.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
  }
  MarkDirty();
  // The new parent may differ in activity, so this can run OnEnable or OnDisable before SetParent
  // returns.
  gameObject().scene()->RefreshActivation(gameObject());
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// Takes the first child whose name matches at each level; null on a miss or an empty path.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == head) { next = c; break; }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  auto& s = Siblings();
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the size is the last place: of 3 siblings, 1 << 30 becomes 2.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
}

// SetParent takes the child off children_, which ends the loop. Working from the back, children A,
// B, C join the roots as C, B, A.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace wb
