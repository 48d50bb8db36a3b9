#pragma once
// PlayerCamera: aiming. The bow, its launch point and the path preview ride under the gameplay
// camera, so the camera's orientation is the aim. Every frame a horizontal drag turns the view
// about its own up axis (unbounded) and a vertical drag moves the pitch between the running
// level's limits. The main menu holds the level's preview angle; once a level is won or lost the
// camera stops turning. On-screen turn buttons may take over the yaw through SwipeLeft/Right.

#include "platform/Math.h"
#include "platform/Scene.h"

namespace wb {

class PlayerCamera : public Component {
  WB_COMPONENT(PlayerCamera)
 public:
  // Degrees per second per unit of drag axis, as a turn button turns; a drag turns
  // mouseSensitivity × kDragSeconds degrees per unit at any frame rate. A unit is 1/128 of the
  // screen height, so a drag across the whole height turns the view by 128 × 45 / 60 = 96
  // degrees: a thumb's third of a phone screen sweeps a third of the battlefield, and a 1-pixel
  // mouse move on a 1280-pixel window nudges the aim by 0.075 degrees.
  float mouseSensitivity = 45;
  static constexpr float kDragSeconds = 1.0f / 60;  // what one axis unit of drag is worth
  float DragDegreesPerUnit() const { return mouseSensitivity * kDragSeconds; }
  Vector2 FPS_MinMaxAngles{-70, 35};   // limits of xClamp (x min, y max)
  Vector2 FPS_YMinMaxAngles{-70, 35};  // the level's yaw limits; stored, not applied
  float xClamp = 0;                    // pitch accumulator: the camera's pitch is its negation
  float yClamp = 0;                    // main-menu yaw value
  float mouseX = 0, mouseY = 0;        // this frame's yaw and pitch increments, degrees
  float valuex = 0, valuey = 0;        // this frame's raw axis readings
  bool StopControlsUse = false;        // a turn button holds the controls

  void SetXLimit(float min, float max) { FPS_MinMaxAngles = {min, max}; }
  void SetYLimit(float min, float max) { FPS_YMinMaxAngles = {min, max}; }
  void SwipeRight() { valuex = 5; StopControlsUse = true; }
  void SwipeLeft() { valuex = -5; StopControlsUse = true; }
  void Exist() { StopControlsUse = false; }

  void Update() override { RotateCamera(); }
  void RotateCamera();
};

}  // namespace wb
