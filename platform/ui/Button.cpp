/*
 * Works out whether a button can be used, which state and tint follow from that, and runs a tap
 * from code.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace wb {

bool Button::IsInteractable() const {
  if (!interactable || !enabled()) return false;
  // The walk starts at the button's own object. A group's interactable is read before its
  // ignoreParentGroups, so a locked group blocks even when it ignores those above.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

SelectionState Button::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Button::tint() const { return TintIn(IsInteractable()); }

Color Button::TintIn(bool groupsAllow) const {
  const bool usable = groupsAllow && interactable && enabled();
  // Disabled wins over pressed, so a button locked while held shows the disabled colour.
  const Color c = !usable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  return c * colors.colorMultiplier;
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

bool Button::Press() {
  // Checked once, before the first event; the listeners' effects on the button are not looked at.
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onPointerDown.Invoke();
  onPointerUp.Invoke();
  onClick.Invoke();
  return true;
}

}  // namespace wb
