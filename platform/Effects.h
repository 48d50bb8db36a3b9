#pragma once
// Rendering and effects state: what the renderer draws and how. Everything here exists and runs
// headless; the desktop renderer only reads it. Each class has its own header under
// platform/effects/.
//
//   MeshRenderer    a mesh (primitive or custom) with a material, hidden by disabling it
//   SkinnedMeshRenderer  a mesh morphed by blend-shape weights (the bow bending)
//   Mesh, MeshData  primitive kinds and their unit sizes; custom triangles
//   Material        colour, emission and texture name of a surface
//   ParticleSystem  emitted sprites, styled by a look the content registers (ParticleLooks)
//   TrailRenderer   a fading ribbon behind a moving object
//   LineRenderer    a polyline ribbon (the trajectory preview)
//   Camera          perspective view, projections between world, viewport and screen
//   Light           the level's directional light
//   RenderSettings  per-scene fog, ambient light and sky
//   RenderWorld     per-scene lists of live renderers, cameras and lights; steps effects in Render

#include "platform/effects/Camera.h"
#include "platform/effects/Light.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/Material.h"
#include "platform/effects/Mesh.h"
#include "platform/effects/MeshData.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleLooks.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/RenderSettings.h"
#include "platform/effects/RenderWorld.h"
#include "platform/effects/SkinnedMeshRenderer.h"
#include "platform/effects/TrailRenderer.h"
