/*
 * Draws the depth of shadow casters as seen along a light's direction, and yields the matrix that
 * takes a world point to its place in that depth texture. RenderShadowMap has EnsureShadowTarget
 * ready the texture and framebuffer, fits an orthographic box to the camera's view, picks casters
 * that could matter to that box, then groups and draws them. The texel size ties these steps
 * together: it snaps the box and sets the smallest caster worth drawing. On success the shadow
 * framebuffer and its viewport are still set.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/gl/SceneRendererParts.h"
#include "platform/gl/SceneShaders.h"

namespace wb {

using namespace scene_renderer;

// ---- shadows ----

void SceneRenderer::EnsureShadowTarget() {
  // The clamped size is written back to shadowMapSize, so a request of 8192 becomes 4096 once and
  // the next call matches and returns here.
  if (shadowTexture_ && shadowTextureSize_ == shadowMapSize) return;
  shadowMapSize = std::clamp(shadowMapSize, 256, 4096);
  if (!shadowTexture_) gl::GenTextures(1, &shadowTexture_);
  if (!shadowFbo_) gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the outcome of reference <= stored depth instead
  // of the depth itself.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth and no colour, so its draw and read buffers are set to none.
  GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: the shadow map framebuffer is incomplete; shadows are off");
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  shadowTextureSize_ = shadowMapSize;
}

bool SceneRenderer::RenderShadowMap(const Camera& camera, const Light& light, Matrix4x4& shadowMatrix) {
  EnsureShadowTarget();
  Vector3 dir = light.direction();
  // No rotation can be made from a zero direction; shadowMatrix is left untouched in that case.
  if (dir.sqrMagnitude() < 1e-8f) return false;
  // LookRotation needs an up vector that is not parallel to the direction. Within about 8 degrees
  // of vertical, forward takes the place of up.
  Quaternion q = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::Inverse(q));

  // The part of the view the map covers, seen from the light.
  const float nearZ = camera.nearClipPlane, farZ = std::min(camera.farClipPlane, shadowDistance);
  // The bounds start inverted, so the first corner replaces both.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (float z : {nearZ, farZ})
    for (float x : {0.0f, 1.0f})
      for (float y : {0.0f, 1.0f}) {
        Vector3 p = lightView.MultiplyPoint3x4(camera.ViewportToWorldPoint({x, y, z}));
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
      }
  // Square texels, snapped to the texel grid so the shadows do not crawl as the view turns.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * 1.02f;
  // Flooring shifts the box by less than one texel. The 2% widening leaves about 1% on either
  // side, some 2.5 texels even on a 256 map, so the view's corners stay inside.
  const float texel = extent / float(shadowMapSize);
  Vector3 centre = (lo + hi) * 0.5f;
  float x0 = std::floor((centre.x - extent * 0.5f) / texel) * texel;
  float y0 = std::floor((centre.y - extent * 0.5f) / texel) * texel;
  // Light-space z grows along the light's direction, so smaller z is nearer the light. A view
  // spanning 10 to 60 gives a range of -110 to 61.
  const float z0 = lo.z - 120.0f, z1 = hi.z + 1.0f;  // casters up to 120 m towards the light
  Matrix4x4 lightViewProj = Matrix4x4::Ortho(x0, x0 + extent, y0, y0 + extent, z0, z1) * lightView;

  casterItems_.clear();
  for (RenderWorld* world : worlds_)
    for (MeshRenderer* renderer : world->meshRenderers()) {
      if (!renderer->castShadows || renderer->material.transparent()) continue;
      if (!InLayerMask(camera.cullingMask, renderer->gameObject().layer)) continue;
      const Mesh& mesh = renderer->mesh;
      if (mesh.type == PrimitiveType::Plane || mesh.type == PrimitiveType::Quad) continue;  // flat things cast nothing worth a texel
      const Matrix4x4& model = renderer->transform().localToWorldMatrix();
      // Sticks thinner than a shadow texel (an arrow's shaft, a sword) and specks a few texels
      // wide (its head and feathers) cast nothing one could see.
      float middle = 0, largest = 0;
      HalfSizes(model, renderer->localBounds(), middle, largest);
      // These are half sizes: with 0.05 m texels the limits are 0.025 m and 0.075 m, or 0.05 m and
      // 0.15 m across.
      if (middle < texel * 0.5f || largest < texel * 1.5f) continue;
      GpuMesh* gpu = MeshFor(mesh, 1);
      if (!gpu) continue;
      const Bounds b = renderer->bounds();
      Vector3 c = lightView.MultiplyPoint3x4(b.center);
      Vector3 e;
      // Absolute rotation terms give the half size of the light-aligned box around the world box.
      // A row of (0.71, 0, 0.71) with extents of 1 gives about 1.42.
      for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(lightView.at(r, 0)) * b.extents.x + std::fabs(lightView.at(r, 1)) * b.extents.y +
               std::fabs(lightView.at(r, 2)) * b.extents.z;
      // Boxes that overlap the edge are kept. Beyond z1 a caster lies behind everything in view
      // and cannot shade it.
      if (c.x + e.x < x0 || c.x - e.x > x0 + extent || c.y + e.y < y0 || c.y - e.y > y0 + extent || c.z - e.z > z1) continue;
      Item item{gpu, false, 0, 0, {}};
      std::memcpy(item.instance.model, model.m, sizeof item.instance.model);
      casterItems_.push_back(item);
    }
  stats_.shadowCasters += int(casterItems_.size());
  BuildGroups(casterItems_, casterGroups_, casterInstances_, false);

  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, shadowMapSize, shadowMapSize);
  // Clear obeys the depth mask, and UiRenderer::DrawRange leaves it off, so it must be on before
  // the clear.
  gl::DepthMask(GL_TRUE);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep slopes, so that lit surfaces
  // do not shadow themselves.
  gl::PolygonOffset(1.5f, 3.0f);
  shadowProgram_.Use();
  gl::UniformMatrix4fv(shadowProgram_.Uniform("uViewProj"), 1, GL_FALSE, lightViewProj.m);
  UploadInstances(casterInstances_);
  DrawGroups(casterGroups_);
  gl::Disable(GL_POLYGON_OFFSET_FILL);

  // Maps clip space from -1..1 to 0..1 for texture lookup and depth comparison: -1 becomes -0.5 +
  // 0.5 = 0, and 1 becomes 1.
  Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
  shadowMatrix = bias * lightViewProj;
  return true;
}

}  // namespace wb
