#pragma once
// UiSystem: the interface's frame work, a global service (`UiSystem::Get()`); canvases join it
// while active and enabled, in any loaded scene. Three jobs:
//
//  * Layout, at the start of the frame (after input is latched) and again before drawing:
//    root canvases take the screen's size, layout groups place their children, and widgets
//    whose parent rectangle changed keep their anchored positions.
//  * The pointer, at the start of the frame: a press goes to the topmost raycast target under
//    it, ordered by canvas sorting order, then hierarchy order (later siblings on top). If that
//    target belongs to a button (it is the button's object or below it), the interface takes the
//    press: InputService hides it from the world through its release, so it never also shoots.
//    An interactable button shows it pressed while the pointer stays over it, fires
//    onPointerDown, then at the release onPointerUp and, over the same button, onClick. So a
//    tap acts on release, as on phones; a press that slides off the button does nothing.
//    Inactive objects, disabled canvases, Graphics and Buttons, raycastTarget false and
//    CanvasGroups that do not block raycasts let the press through to what lies beneath.
//  * Reading the interface: the draw list for the renderer, finding elements by name, pressing
//    them by name (automation) and the state dump.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFwd.h"
#include "platform/Math.h"
#include "platform/scene/FrameHook.h"
#include "platform/scene/Ref.h"

namespace wb {

class Button;
class Canvas;
class GameObject;
class Graphic;
class InputService;
class Runtime;
class Transform;
struct UiNode;

// One Graphic to draw. Pointers stay valid until the scene changes; take a fresh list each frame.
struct UiDrawItem {
  Graphic* graphic = nullptr;  // an Image or a Text
  Canvas* canvas = nullptr;    // the canvas it sorts with (the root, or a nested one with override sorting)
  Vector2 corners[4];          // screen pixels: bottom-left, top-left, top-right, bottom-right
  Rect rect;                   // the graphic's rectangle in its own space, canvas units
  Color color;                 // graphic colour × button tint × CanvasGroup alpha
  float pixelsPerUnit = 1;     // screen pixels per canvas unit along its x axis (font sizes)
  bool raycast = false;        // presses stop here
  Button* button = nullptr;    // the button a press here goes to; null for none
};

class UiSystem final : public FrameHook {
 public:
  explicit UiSystem(Runtime& runtime);
  static UiSystem& Get();  // the current Runtime's

  // ---- canvases (from Canvas::OnEnable / OnDisable) ----
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }  // live, root and nested, in joining order

  // ---- layout ----
  void UpdateLayout();  // the pass the frame runs; call it to read exact Transforms mid-frame

  // ---- drawing ----
  void CollectDrawList(std::vector<UiDrawItem>& out);  // back to front; replaces out's contents

  // ---- the pointer ----
  bool Raycast(Vector2 screen, UiDrawItem* hit = nullptr);  // the topmost raycast target under a point
  Button* ButtonAt(Vector2 screen);  // the button a press there goes to (interactable or not); null for none
  // The current press is the interface's (through its release frame), or the pointer (a mouse,
  // or a press held) is over a button. What the world checks before acting on the pointer.
  bool IsPointerOverUi();
  Button* pressedButton() const;     // the button holding the current press, if any

  // ---- finding, pressing by name, the state dump (every canvas in the loaded scenes) ----
  GameObject* Find(std::string_view name, bool includeInactive = true);
  // A whole tap on the first shown button of that name, now. "" when done, else why not.
  std::string Press(std::string_view name);
  static bool IsShown(const GameObject& element);  // active in the hierarchy and no canvas above disabled
  // Every object under a root canvas, keyed by its path of names from the canvas ("Canvas/Menu/
  // PlayBtn"; a repeated path gets " #2", " #3"): {"active"}, plus "text" for texts,
  // "interactable" for buttons, "sprite" and, when filled, "fill" for images, "enabled" for canvases.
  Json DumpState();

  void OnPhase(FramePhase phase, float dt) override;

 private:
  struct Walk;
  std::vector<Canvas*> RootCanvases() const;
  std::vector<Canvas*> AllRootCanvases() const;  // inactive ones too
  void LayOut(Transform& t, const UiNode& node);
  void Route();

  Runtime& runtime_;
  InputService& input_;
  std::vector<Canvas*> canvases_;
  Ref<Button> pressed_;
  std::vector<UiDrawItem> scratch_;
  uint64_t overFrame_ = ~uint64_t(0);
  bool over_ = false;
};

}  // namespace wb
