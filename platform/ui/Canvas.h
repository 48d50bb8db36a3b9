#pragma once
// Canvas: the root of a tree of widgets drawn over the 3D view. A root canvas (one with no
// canvas above it) fills the screen; its scaler turns screen pixels into canvas units so that a
// layout made for the 720 × 1280 portrait reference screen fits any screen shape. Canvases join
// the UiSystem while active and enabled; a disabled canvas draws nothing and takes no presses.
//
// Both render modes lay out in screen pixels. An overlay canvas is drawn over everything; a
// camera canvas is drawn by its worldCamera inside its view, on a plane at planeDistance that
// fills the view: nearer geometry covers it, nearer particles show over it. With no camera, or
// one switched off, it is an overlay.
// Canvases draw in sortingOrder (higher on top), equal orders in hierarchy order. A nested
// canvas draws with its root unless overrideSorting gives it its own order.
//
// The layout pass drives a root canvas's Transform: local position the screen centre, local
// scale the scale factor, so the world positions of its widgets are screen pixels. Keep root
// canvases at the scene root (or under holders left at the origin with unit scale).

#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wb {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

struct CanvasScaler {
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend (in log space) between fitting the width (0) and the height (1)
    Expand,              // the whole reference area stays on screen; extra room on one axis
    Shrink,              // the screen is covered by the reference area; some of it may be cut off
  };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{720, 1280};  // canvas units of the reference screen
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;            // 0–1, MatchWidthOrHeight only
  float scaleFactor = 1;                   // ConstantPixelSize only; > 0

  float ScaleFor(Vector2 screenPixels) const;  // screen pixels per canvas unit, > 0
};

class Canvas final : public Component {
  WB_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;     // ScreenSpaceCamera: the camera that draws it
  float planeDistance = 100;   // ScreenSpaceCamera: metres in front of the camera
  int sortingOrder = 0;        // draw and press order: higher on top
  bool overrideSorting = false;  // nested canvases: use sortingOrder instead of the root's
  CanvasScaler scaler;         // root canvases only

  bool isRootCanvas() const;
  Canvas* rootCanvas();                 // itself when root
  int effectiveSortingOrder();          // the order it draws at
  float scaleFactor();                  // screen pixels per canvas unit (the root's scaler)
  Vector2 size();                       // the root's rectangle, canvas units

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wb
