#pragma once
// Button: a widget that acts when tapped. The UiSystem routes the pointer to it: a press that
// lands on it (its topmost raycast target is the button's object or below it) is taken by the
// interface, so the world never sees that press; onPointerDown fires then, onPointerUp at the
// release, and onClick at a release over the same button, as a finished tap. A button that is
// not interactable (itself, or a CanvasGroup above) still takes the press from the world but
// neither shows it nor fires anything. Press() runs a whole tap at once, for automation.

#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

namespace wb {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
};

enum class SelectionState { Normal, Pressed, Disabled };

class Button final : public Component {
  WB_COMPONENT(Button)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the state; null: the Graphic on the button's object
  ColorBlock colors;

  UiEvent onClick;        // a release over the button that the press landed on
  UiEvent onPointerDown;  // a press landed on it
  UiEvent onPointerUp;    // that press was released, wherever

  bool IsInteractable() const;          // interactable, enabled, and every CanvasGroup above lets it
  bool isPressed() const { return pressed_; }  // held down with the pointer still over it
  SelectionState state() const;
  Color tint() const;                   // the state's colour × multiplier, for the target graphic
  Graphic* target() const;

  // A whole tap now: onPointerDown, onPointerUp, onClick. False (nothing fired) when the button
  // is not active in the hierarchy or not interactable.
  bool Press();

  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  Color TintIn(bool groupsAllow) const;  // tint() with the CanvasGroups above already known
  bool pressed_ = false;
};

}  // namespace wb
