#pragma once
// The interface: widgets under canvases, their layout, and where presses go. Everything here
// exists and runs headless; the renderer only reads it (UiSystem::CollectDrawList). Each class
// has its own header under platform/ui/.
//
//   Canvas          root of a widget tree: render mode, sorting order, screen scaler (CanvasScaler)
//   RectTransform   anchors, pivot, anchored position, size; screen rectangle
//   Graphic         base of what is drawn: colour, raycast target
//   Image           sprite, colour, fill amount and method, native size, preserve aspect
//   Text            string, font size, colour, alignment, best fit
//   Button          interactable, onClick / onPointerDown / onPointerUp, pressed state, Press()
//   CanvasGroup     alpha, interactable and raycast blocking for a subtree
//   HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup   children in a row, column, grid
//   UiSystem        layout pass, pointer routing, draw list, find / press by name, state dump
//   EventSystem     IsPointerOverGameObject for world code
//   UiEvent         a handler list; Sprite, TextAnchor; widget tweens (UiTweens)
//
// Canvas units are screen pixels divided by the canvas scale factor; screen points are pixels
// from the bottom-left corner, y up.

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/VerticalLayoutGroup.h"
