#pragma once
// Camera: a perspective view from its object's pose (looking along the object's forward axis,
// up along its up axis). Game code projects points through it (off-screen markers, picking);
// the renderer draws one view per live camera in depth order. View space is left-handed like the
// world (x right, y up, z forward); the projection maps it to OpenGL's clip space.
//
// Screen points are pixels from the bottom-left corner of the screen with z the distance in
// front of the camera along its forward axis (negative behind it). Viewport points are the same
// with x and y in 0–1.

#include "platform/Math.h"
#include "platform/effects/RenderWorld.h"
#include "platform/scene/Component.h"

namespace wb {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
  WB_COMPONENT(Camera)
 public:
  // ---- view ----
  float fieldOfView = 60.0f;     // vertical, degrees, (0, 180)
  float nearClipPlane = 0.3f;    // metres, > 0
  float farClipPlane = 1000.0f;  // metres, > near
  float depth = 0;               // draw order: lower first
  int cullingMask = ~0;          // layers drawn, bit per layer
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};  // for SolidColor (and behind the sky)

  // The camera game code means by "the" camera: the live camera tagged "MainCamera" with the
  // lowest depth, else any live camera with the lowest depth; null when there is none.
  static Camera* main();

  float aspect() const;          // width / height: the screen's unless set
  void SetAspect(float widthOverHeight);  // ignored unless > 0
  void ResetAspect();            // follow the screen again
  int pixelWidth() const;        // the screen's
  int pixelHeight() const;

  // ---- looks ----
  // Degrees (pitch, yaw, roll) the drawn view is turned by on top of the object's pose: a hit's
  // shake. Only drawing follows it; projecting, picking and aiming keep the object's pose.
  Vector3 shakeAngles;
  Matrix4x4 drawnWorldToCameraMatrix() const;  // worldToCameraMatrix turned by shakeAngles

  // ---- matrices ----
  Matrix4x4 worldToCameraMatrix() const;  // view: world → camera space (scale of the object ignored)
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;     // camera space → clip space (Matrix4x4::Perspective)

  // ---- projecting ----
  Vector3 WorldToScreenPoint(Vector3 world) const;    // behind the camera x and y come out mirrored, as the divide gives them
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;   // screen.z: distance in front of the camera
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;         // from the near plane through the pixel; z ignored
  Ray ViewportPointToRay(Vector3 viewport) const;

  void OnEnable() override { RenderWorld::Join(*this); }
  void OnDisable() override { RenderWorld::Leave(*this); }

 private:
  friend class RenderWorld;
  float aspectOverride_ = 0;  // 0: the screen's
  RenderSlot renderSlot_;
};

}  // namespace wb
