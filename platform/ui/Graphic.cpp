/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so neither can go stale.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace wb {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace wb
