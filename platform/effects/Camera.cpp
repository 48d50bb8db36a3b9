/*
 * Finds the main camera and converts points between world, viewport and screen. The screen
 * conversions scale by the pixel size and lean on the viewport ones, where the projecting is done.
 * Only drawnWorldToCameraMatrix takes in the shake; the rest works from the object's pose.
 */
#include "platform/effects/Camera.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/screen/Screen.h"

namespace wb {

namespace {
// A point in the camera's plane has no projection; a tiny depth of the same sign keeps the
// result finite (far off screen) instead of infinite or NaN.
float SafeDepth(float w) {
  constexpr float kTiny = 1e-6f;
  if (std::fabs(w) >= kTiny) return w;
  return w < 0 ? -kTiny : kTiny;
}
}  // namespace

Camera* Camera::main() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime& rt = Runtime::Current();
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
    RenderWorld* w = RenderWorld::Of(*s);
    if (!w) continue;
    for (Camera* c : w->cameras()) {
      bool tagged = c->gameObject().CompareTag("MainCamera");
      // A tag beats depth: a tagged camera at depth 5 wins over an untagged one at -1. Between
      // equals in tag the lower depth wins, then the lower id, so the order of the list does not
      // matter.
      bool better = !best || (tagged && !bestTagged) ||
                    (tagged == bestTagged && (c->depth < best->depth || (c->depth == best->depth && c->id() < best->id())));
      if (better) {
        best = c;
        bestTagged = tagged;
      }
    }
  }
  return best;
}

float Camera::aspect() const { return aspectOverride_ > 0 ? aspectOverride_ : Screen::aspect(); }
void Camera::SetAspect(float a) {
  // NaN fails the first test and infinity the second; zero is kept as the mark for no override.
  if (a > 0 && std::isfinite(a)) aspectOverride_ = a;
}
void Camera::ResetAspect() { aspectOverride_ = 0; }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Quaternion inv = Quaternion::Inverse(transform().rotation());
  return Matrix4x4::TRS(inv * -transform().position(), inv, Vector3::one());
}

Matrix4x4 Camera::drawnWorldToCameraMatrix() const {
  if (shakeAngles == Vector3::zero()) return worldToCameraMatrix();
  // The shake turns the camera about its own axes, so its inverse goes on the left, applied after
  // the world-to-camera step.
  return Matrix4x4::Rotate(Quaternion::Inverse(Quaternion::Euler(shakeAngles))) * worldToCameraMatrix();
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(v, 1);
  float w = SafeDepth(clip.w);
  // z is the view-space distance, not clip depth, so ViewportToWorldPoint can take the result
  // back.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // At 60 degrees, aspect 2 and z 10, the right edge (x = 1) lies 1 * 0.577 * 2 * 10, about 11.5,
  // to the right of the axis.
  Vector3 local{(vp.x * 2 - 1) * tanHalf * aspect() * vp.z, (vp.y * 2 - 1) * tanHalf * vp.z, vp.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const { return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z}; }
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const { return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z}; }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // The near distance must be above zero, or the point falls on the camera and the direction is
  // zero.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace wb
