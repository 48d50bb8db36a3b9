/*
 * Turns the running scenes into pixels: one path paints the visible frame, another paints object
 * indices offscreen and reads them back. Draw gathers the worlds, picks one light, sorts the
 * cameras and runs DrawCamera for each with a single Frame record, which every camera partly
 * overwrites. Within a camera the order matters: shadow map, clear, opaque meshes, sky, then
 * blended slices with layers between them. The item, group and instance vectors are members reused
 * by both paths, so their contents last only until the next collection. GL state is set explicitly
 * before each stage, since layers and overlays change it.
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

// ---- set-up ----

SceneRenderer::SceneRenderer() {
  meshProgram_ = GlProgram::Build("mesh", shaders::kMeshVertex, WithFog(shaders::kMeshFragment));
  shadowProgram_ = GlProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  idProgram_ = GlProgram::Build("id", shaders::kIdVertex, shaders::kIdFragment);
  skyProgram_ = GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  particleProgram_ = GlProgram::Build("particles", shaders::kParticleVertex, WithFog(shaders::kParticleFragment));
  ribbonProgram_ = GlProgram::Build("ribbons", shaders::kRibbonVertex, WithFog(shaders::kRibbonFragment));
  // One failed program turns the whole renderer off: Draw and DrawIds both return early while this
  // is false.
  valid_ = meshProgram_.valid() && shadowProgram_.valid() && idProgram_.valid() && skyProgram_.valid() &&
           particleProgram_.valid() && ribbonProgram_.valid();

  gl::GenBuffers(1, &instanceBuffer_);
  gl::GenBuffers(1, &particleBuffer_);
  gl::GenBuffers(1, &ribbonBuffer_);
  gl::GenVertexArrays(1, &emptyVao_);
  gl::GenVertexArrays(1, &particleVao_);
  gl::GenVertexArrays(1, &ribbonVao_);

  // The vertex array remembers the buffer bound at each VertexAttribPointer call, so the buffer
  // must be bound first. Positions take bytes 0 to 11 and the colour bytes 12 to 15; GL_TRUE
  // scales a colour byte of 255 to 1.0 for the shader.
  gl::BindVertexArray(ribbonVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), reinterpret_cast<void*>(0));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RibbonVertex), reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
  gl::BindVertexArray(0);
  EnsureShadowTarget();
}

SceneRenderer::~SceneRenderer() {
  if (!gl::Loaded()) return;
  GLuint buffers[] = {instanceBuffer_, particleBuffer_, ribbonBuffer_};
  gl::DeleteBuffers(3, buffers);
  GLuint vaos[] = {emptyVao_, particleVao_, ribbonVao_};
  gl::DeleteVertexArrays(3, vaos);
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
  if (idFbo_) gl::DeleteFramebuffers(1, &idFbo_);
  if (idColor_) gl::DeleteRenderbuffers(1, &idColor_);
  if (idDepth_) gl::DeleteRenderbuffers(1, &idDepth_);
}

void SceneRenderer::EnsureIdTarget(int width, int height) {
  // Same size means nothing is touched, not even the bindings. Otherwise the existing objects get
  // new storage and idFbo_ stays bound, so the caller has to bind its own target afterwards.
  if (idFbo_ && idWidth_ == width && idHeight_ == height) return;
  if (!idFbo_) {
    gl::GenFramebuffers(1, &idFbo_);
    gl::GenRenderbuffers(1, &idColor_);
    gl::GenRenderbuffers(1, &idDepth_);
  }
  gl::BindRenderbuffer(GL_RENDERBUFFER, idColor_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl::BindRenderbuffer(GL_RENDERBUFFER, idDepth_);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, idFbo_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, idColor_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, idDepth_);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: the id framebuffer is incomplete");
  idWidth_ = width;
  idHeight_ = height;
}

// ---- one camera ----

void SceneRenderer::SetFrameUniforms(GlProgram& p, const Camera&, const Frame& f) {
  p.Use();
  gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
  SetVector3(p.Uniform("uCameraPos"), f.cameraPos);
  SetVector3(p.Uniform("uCameraRight"), f.cameraRight);
  SetVector3(p.Uniform("uCameraUp"), f.cameraUp);
  const RenderSettings& rs = *f.settings;
  // Without a light this fixed unit vector keeps the shader's dot products defined, while the
  // black light colour below brings the direct term to zero.
  Vector3 toLight = f.light ? -f.light->direction() : Vector3(0.3f, 0.8f, -0.5f).normalized();
  SetVector3(p.Uniform("uToLight"), toLight);
  Color lightColor = f.light ? f.light->color * std::max(0.0f, f.light->intensity) : Color::black();
  SetColor3(p.Uniform("uLightColor"), lightColor);
  // Ambient from above leans to the sky, from below to the light the ground throws back.
  SetColor3(p.Uniform("uAmbientSky"), rs.ambientLight * 0.9f + rs.skyColor * 0.35f);
  SetColor3(p.Uniform("uAmbientGround"), rs.ambientLight * 0.8f + rs.horizonColor * 0.12f);
  gl::Uniform1f(p.Uniform("uShadowOn"), f.shadowOn ? 1.0f : 0.0f);
  gl::Uniform1f(p.Uniform("uShadowStrength"), f.light ? Mathf::Clamp01(f.light->shadowStrength) : 0.0f);
  gl::UniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, f.shadowMatrix.m);
  gl::Uniform2f(p.Uniform("uShadowTexel"), 1.0f / float(shadowMapSize), 1.0f / float(shadowMapSize));
  gl::Uniform1f(p.Uniform("uShadowDistance"), shadowDistance);
  // Texture unit 0 is where DrawCamera binds shadowTexture_, and DrawLayer binds it there again
  // after each layer.
  gl::Uniform1i(p.Uniform("uShadowMap"), 0);
  Color fog = rs.fogColor;
  gl::Uniform4f(p.Uniform("uFogColor"), fog.r, fog.g, fog.b, 1);
  // The shader tests these against half steps, so 2 passes the 1.5 test and stops at 2.5. A mode
  // that is neither linear nor exponential becomes 3, the squared falloff.
  float mode = !rs.fog ? 0.0f : rs.fogMode == FogMode::Linear ? 1.0f : rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  gl::Uniform4f(p.Uniform("uFog"), mode, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
}

void SceneRenderer::DrawCamera(const Camera& camera, Frame& f, const std::vector<WorldLayer>& layers) {
  f.viewProj = camera.projectionMatrix() * camera.drawnWorldToCameraMatrix();
  f.cameraPos = camera.transform().position();
  f.cameraRight = camera.transform().right();
  f.cameraUp = camera.transform().up();
  f.cameraForward = camera.transform().forward();
  float planes[6][4];
  ExtractPlanes(f.viewProj, planes);

  // A camera that sees no layer only clears (and shows the sky); it costs no shadow pass.
  const bool seesLayers = camera.cullingMask != 0;
  // The Frame is shared by all cameras, so the previous camera's answer has to be dropped before
  // this one decides.
  f.shadowOn = false;
  if (seesLayers && f.light && f.light->shadows != LightShadows::None && f.light->shadowStrength > 0)
    f.shadowOn = RenderShadowMap(camera, *f.light, f.shadowMatrix);

  // Bound after the shadow pass, so the camera draws into the frame's target whatever that pass
  // left behind.
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(f.target));
  gl::Viewport(0, 0, f.width, f.height);
  // Clears obey the write masks, and LeaveForOverlays turns depth writes off at the end of a
  // frame. Without this line the depth clear below would do nothing in the next one.
  gl::DepthMask(GL_TRUE);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
      Color c = camera.clearFlags == CameraClearFlags::Skybox ? f.settings->horizonColor : camera.backgroundColor;
      gl::ClearColor(c.r, c.g, c.b, 1);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);
  gl::Disable(GL_BLEND);

  // Both lists still hold the previous camera's items, so a camera that sees no layer has to empty
  // them.
  if (seesLayers) CollectMeshes(camera, planes, false);
  else opaqueItems_.clear(), transparentItems_.clear();
  stats_.meshInstances += int(opaqueItems_.size() + transparentItems_.size());
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);

  // Opaque meshes, then the bow and other morphed meshes.
  BuildGroups(opaqueItems_, opaqueGroups_, opaqueInstances_, false);
  SetFrameUniforms(meshProgram_, camera, f);
  UploadInstances(opaqueInstances_);
  DrawGroups(opaqueGroups_);
  DrawSkinned(camera, false);

  // The sky fills what geometry left uncovered, at the far plane.
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    skyProgram_.Use();
    Matrix4x4 inverse = f.viewProj.inverse();
    gl::UniformMatrix4fv(skyProgram_.Uniform("uInverseViewProj"), 1, GL_FALSE, inverse.m);
    SetVector3(skyProgram_.Uniform("uCameraPos"), f.cameraPos);
    SetColor3(skyProgram_.Uniform("uSkyColor"), f.settings->skyColor);
    SetColor3(skyProgram_.Uniform("uHorizonColor"), f.settings->horizonColor);
    SetVector3(skyProgram_.Uniform("uToLight"), f.light ? -f.light->direction() : Vector3::up());
    SetColor3(skyProgram_.Uniform("uSunColor"), f.light ? f.light->color * std::max(0.0f, f.light->intensity) : Color::black());
    // The sky triangle lies at depth 1.0, exactly the cleared value, so GL_LESS would reject it
    // everywhere. The empty vertex array is bound because the corners come from gl_VertexID and no
    // attributes are read.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_CULL_FACE);
  }

  // Blended things far to near, with this camera's layers among them: what lies beyond a layer
  // draws under it, what lies nearer over it. Layers out of distance order stack in list order.
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 × 0.5 =
  // 0.75, where the colour factors would give 0.5.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  constexpr float kAll = 1e30f;
  // The far edge of the slice still to be drawn. Layers at 10 and 4 give the slices (10, 1e30],
  // (4, 10] and (-1e30, 4], with a layer drawn after each of the first two. If 4 comes before 10
  // in the list, the minimum holds the second at 4, its slice (4, 4] is empty and it lands on top
  // of the first.
  float farther = kAll;
  for (const WorldLayer& layer : layers) {
    if (layer.camera != &camera || !layer.draw) continue;
    // Kept just inside the clip planes, so a layer set nearer or farther than the camera can see
    // is still drawn.
    const float at = std::min(farther, std::clamp(layer.distance, camera.nearClipPlane * 1.01f, camera.farClipPlane * 0.99f));
    DrawBlended(camera, f, at, farther);
    DrawLayer(camera, f, layer);
    farther = at;
  }
  // The nearest slice, drawn over the last layer. Without layers it is the only one and takes in
  // the whole blended list.
  DrawBlended(camera, f, -kAll, farther);
  gl::DepthMask(GL_TRUE);
}

void SceneRenderer::DrawBlended(const Camera& camera, Frame& f, float nearer, float farther) {
  // Slices are open at the near end and closed at the far end, so an item exactly at a layer's
  // distance is drawn once, in the slice after that layer.
  blendedItems_.clear();
  for (const Item& item : transparentItems_)
    if (item.viewDepth > nearer && item.viewDepth <= farther) blendedItems_.push_back(item);
  if (!blendedItems_.empty()) {
    gl::Enable(GL_CULL_FACE);
    BuildGroups(blendedItems_, transparentGroups_, transparentInstances_, true);
    // This also makes meshProgram_ current again, which each slice needs because particles,
    // ribbons or a layer may have drawn since the last one.
    SetFrameUniforms(meshProgram_, camera, f);
    UploadInstances(transparentInstances_);
    DrawGroups(transparentGroups_);
  }
  // Outside the condition on purpose: the effects and the layer that follow need culling off even
  // when the slice holds no mesh.
  gl::Disable(GL_CULL_FACE);
  DrawParticles(camera, f, nearer, farther);
  DrawRibbons(camera, f, nearer, farther);
}

void SceneRenderer::DrawLayer(const Camera& camera, Frame& f, const WorldLayer& layer) {
  const float distance = std::clamp(layer.distance, camera.nearClipPlane * 1.01f, camera.farClipPlane * 0.99f);
  // Projects the point straight ahead at the layer's distance to get its normalised depth. The
  // same clamp as in DrawCamera keeps this depth in step with the slice borders. A w of zero or
  // less can't be divided by usefully, so 0 is passed instead.
  const Vector4 clip = f.viewProj * Vector4(f.cameraPos + f.cameraForward * distance, 1);
  gl::DepthFunc(GL_LEQUAL);
  layer.draw(clip.w > 0 ? clip.z / clip.w : 0);
  // Back to the blended pass's state.
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(f.target));
  gl::Viewport(0, 0, f.width, f.height);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::BindVertexArray(0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
}

// ---- frames ----

namespace {
std::vector<Camera*> SortedCameras(const std::vector<RenderWorld*>& worlds) {
  std::vector<Camera*> cameras;
  for (RenderWorld* w : worlds) cameras.insert(cameras.end(), w->cameras().begin(), w->cameras().end());
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // A higher depth draws later and so on top. The id breaks ties, because std::sort does not
    // keep equal elements in order and cameras could otherwise swap places between frames.
    return a->depth != b->depth ? a->depth < b->depth : a->id() < b->id();
  });
  return cameras;
}

// Returns null when no directional light exists, which the callers handle. The strict comparison
// keeps the first of equally bright lights.
const Light* BrightestDirectional(const std::vector<RenderWorld*>& worlds) {
  const Light* best = nullptr;
  for (RenderWorld* w : worlds)
    for (const Light* l : w->lights())
      if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
  return best;
}

// The state the overlay passes start from.
void LeaveForOverlays() {
  gl::Disable(GL_DEPTH_TEST);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::UseProgram(0);
  gl::BindVertexArray(0);
}
}  // namespace

void SceneRenderer::Draw(Runtime& runtime, int width, int height, const std::vector<WorldLayer>& layers) {
  // Reset before the early return, so a skipped Draw reports zeros instead of the last frame's
  // counts.
  stats_ = {};
  if (!valid_ || width <= 0 || height <= 0) return;
  CollectWorlds(runtime);
  DropUnusedMeshes();
  // Entries whose flag is still false once all cameras have drawn are erased below. Clearing per
  // frame, not per camera, keeps a mesh that only one camera sees.
  for (auto& [key, entry] : morphed_) entry.seen = false;

  Frame f;
  f.width = width;
  f.height = height;
  // Whatever framebuffer the caller bound is the target. It has to be read before the first
  // camera, whose shadow pass may bind another.
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &f.target);
  f.light = BrightestDirectional(worlds_);
  f.settings = &RenderSettings::Of(runtime.activeScene());
  gl::Disable(GL_DITHER);
  gl::Disable(GL_SCISSOR_TEST);

  std::vector<Camera*> cameras = SortedCameras(worlds_);
  if (cameras.empty()) {
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) {
    DrawCamera(*camera, f, layers);
    stats_.cameras++;
  }
  for (auto it = morphed_.begin(); it != morphed_.end();) {
    if (!it->second.seen) it = morphed_.erase(it);
    else ++it;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(f.target));
  gl::Viewport(0, 0, width, height);
  LeaveForOverlays();
}

IdImage SceneRenderer::DrawIds(Runtime& runtime, int width, int height) {
  IdImage image;
  if (!valid_ || width <= 0 || height <= 0) return image;
  CollectWorlds(runtime);
  std::vector<Camera*> cameras = SortedCameras(worlds_);
  // The main camera is preferred; without one the camera with the lowest depth stands in. With
  // neither, the image stays empty.
  Camera* camera = Camera::main();
  if (!camera && !cameras.empty()) camera = cameras.front();
  if (!camera) return image;

  // Saved before EnsureIdTarget, which can leave its own framebuffer bound.
  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  EnsureIdTarget(width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, idFbo_);
  gl::Viewport(0, 0, width, height);
  // Dithering or blending would alter the colour bytes, and here the bytes are an index, not a
  // shade.
  gl::Disable(GL_DITHER);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(0, 0, 0, 0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);

  Matrix4x4 viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
  float planes[6][4];
  ExtractPlanes(viewProj, planes);
  idObjects_.clear();
  CollectMeshes(*camera, planes, true);
  BuildGroups(opaqueItems_, opaqueGroups_, opaqueInstances_, false);
  idProgram_.Use();
  gl::UniformMatrix4fv(idProgram_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  UploadInstances(opaqueInstances_);
  DrawGroups(opaqueGroups_);
  DrawSkinned(*camera, true);

  image.width = width;
  image.height = height;
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  image.pixels.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
      // OpenGL returns the bottom row first, so rows are flipped: with height 4, y = 0 goes to row
      // 3. The index is rebuilt low byte first, so bytes 44 and 1 give 44 + 256 = 300. Alpha is
      // dropped, and an uncovered pixel reads 0.
      image.pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
  image.objects = idObjects_;
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  LeaveForOverlays();
  return image;
}

}  // namespace wb
