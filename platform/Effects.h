#pragma once
// Rendering and effects state: what the renderer draws and how. Everything here exists and runs
// headless; the desktop renderer only reads it. Each class has its own header under
// platform/effects/.
//
//   LineRenderer    a polyline ribbon (the trajectory preview)
//   RenderWorld     per-scene lists of live renderers, cameras and lights; steps effects in Render
//   Material        colour, emission and texture name of a surface

#include "platform/effects/LineRenderer.h"
#include "platform/effects/Material.h"
#include "platform/effects/RenderWorld.h"
