/*
 * Each function checks its Ref, then wraps a widget field in a getter and a setter and passes
 * both, with the raw widget pointer as the target, to a general tween overload. The lambdas hold
 * the Ref by value and follow it without a check of their own, so they count on the tween ending
 * when its widget dies.
 */
#include "platform/ui/UiTweens.h"

#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace wb::Tweens {

TweenHandle AnchorPos(Ref<RectTransform> rect, Vector2 end, float duration) {
  if (!rect) return detail::MissingTarget("AnchorPos");
  return AnchorPos(rect.get(), [rect] { return rect->anchoredPosition(); },
                   [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end, duration);
}

TweenHandle FillAmount(Ref<Image> image, float end, float duration) {
  if (!image) return detail::MissingTarget("FillAmount");
  return FillAmount(image.get(), [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                    end, duration);
}

TweenHandle ColorTo(Ref<Graphic> graphic, Color end, float duration) {
  if (!graphic) return detail::MissingTarget("ColorTo");
  return ColorTo(graphic.get(), [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end,
                 duration);
}

// The setter writes the whole colour, not alpha alone, so a ColorTo running on the same graphic
// writes the same field and the two overwrite each other.
TweenHandle Fade(Ref<Graphic> graphic, float alpha, float duration) {
  if (!graphic) return detail::MissingTarget("Fade");
  return Fade(graphic.get(), [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, alpha,
              duration);
}

TweenHandle Fade(Ref<CanvasGroup> group, float alpha, float duration) {
  if (!group) return detail::MissingTarget("Fade");
  return To(group.get(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration);
}

}  // namespace wb::Tweens
