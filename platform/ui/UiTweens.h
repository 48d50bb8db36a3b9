#pragma once
// UiTweens: tweens of widget fields, bound to the widget (killed or paused through it, ended
// silently when it dies). A null widget makes nothing and returns an empty handle.

#include "platform/Math.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace wb {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {
TweenHandle AnchorPos(Ref<RectTransform> rect, Vector2 end, float duration);  // anchored position, canvas units
TweenHandle FillAmount(Ref<Image> image, float end, float duration);          // 0–1
TweenHandle ColorTo(Ref<Graphic> graphic, Color end, float duration);
TweenHandle Fade(Ref<Graphic> graphic, float alpha, float duration);          // colour alpha alone, 0–1
TweenHandle Fade(Ref<CanvasGroup> group, float alpha, float duration);        // group alpha, 0–1
}  // namespace Tweens

}  // namespace wb
