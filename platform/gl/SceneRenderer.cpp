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
#include "platform/gl/SceneShaders.h"

namespace wb {

// ---- per-frame records ----
struct SceneRenderer::Item {
  GpuMesh* mesh;
  bool mirrored;
  float depth;  // metres from the camera
  MeshInstance instance;
};

struct SceneRenderer::Group {
  GpuMesh* mesh;
  bool mirrored;
  uint32_t first, count;
};

struct SceneRenderer::Frame {
  int width = 0, height = 0;
  GLint target = 0;  // the framebuffer drawn into
  Matrix4x4 viewProj;
  Vector3 cameraPos, cameraRight, cameraUp;
  const Light* light = nullptr;
  RenderSettings* settings = nullptr;
  bool shadowOn = false;
  Matrix4x4 shadowMatrix;
};

namespace {

constexpr int kPrimitiveKinds = 7;
constexpr size_t kMaxTrailPoints = 24;
constexpr float kLargeSurface = 6;  // metres of half width past which a surface gets ground patches
constexpr int kRoundSegments[2] = {12, 6};  // low-poly: facets show, and vertex work stays small

// The fragment shaders share the fog function text.
std::string WithFog(const char* body) {
  std::string s = body;
  const std::string mark = "FOG_FUNCTIONS";
  size_t at = s.find(mark);
  if (at != std::string::npos) s.replace(at, mark.size(), shaders::kFogFunctions);
  return s;
}

void SetColor3(GLint loc, Color c) { gl::Uniform3f(loc, c.r, c.g, c.b); }
void SetVector3(GLint loc, Vector3 v) { gl::Uniform3f(loc, v.x, v.y, v.z); }

// Frustum planes (a, b, c, d; inside when a·x + b·y + c·z + d >= 0) of a view-projection.
void ExtractPlanes(const Matrix4x4& m, float planes[6][4]) {
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = planes[i * 2 + s];
      const float sign = s == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
    }
}

bool Visible(const float planes[6][4], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const float* p = planes[i];
    float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
    float r = std::fabs(p[0]) * b.extents.x + std::fabs(p[1]) * b.extents.y + std::fabs(p[2]) * b.extents.z;
    if (d + r < 0) return false;
  }
  return true;
}

bool Mirrored(const Matrix4x4& m) {
  float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
              m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
              m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  return det < 0;
}

// The middle and the largest of an object's three half sizes in world metres.
void HalfSizes(const Matrix4x4& m, const Bounds& local, float& middle, float& largest) {
  float h[3];
  for (int c = 0; c < 3; ++c) {
    Vector3 axis{m.at(0, c), m.at(1, c), m.at(2, c)};
    h[c] = axis.magnitude() * (c == 0 ? local.extents.x : c == 1 ? local.extents.y : local.extents.z);
  }
  std::sort(h, h + 3);
  middle = h[1];
  largest = h[2];
}

bool InLayerMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((unsigned(mask) >> unsigned(layer)) & 1u); }

void FillInstance(MeshInstance& out, const Matrix4x4& model, const Material& material, bool receiveShadows, bool large = false) {
  std::memcpy(out.model, model.m, sizeof out.model);
  out.color[0] = material.color.r;
  out.color[1] = material.color.g;
  out.color[2] = material.color.b;
  out.color[3] = material.color.a;
  out.extra[0] = material.emission.r;
  out.extra[1] = material.emission.g;
  out.extra[2] = material.emission.b;
  out.extra[3] = float((material.unlit ? 1 : 0) + (receiveShadows ? 0 : 2) + (large ? 4 : 0));
}

// An object's index in the id pass as a colour the framebuffer stores exactly.
void IdColour(MeshInstance& out, uint32_t id) {
  out.color[0] = float(id & 0xff) / 255.0f;
  out.color[1] = float((id >> 8) & 0xff) / 255.0f;
  out.color[2] = float((id >> 16) & 0xff) / 255.0f;
  out.color[3] = 1;
  out.extra[0] = out.extra[1] = out.extra[2] = 0;
  out.extra[3] = 1;
}

uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

// How each particle preset is drawn: sprite style and additive blending.
struct ParticleLook {
  float style;
  bool additive;
};
ParticleLook LookOf(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::Blood: return {4, false};
    case ParticlePreset::Sparks: return {3, true};
    case ParticlePreset::Coins: return {1, false};
    case ParticlePreset::WaterSplash: return {4, false};
    case ParticlePreset::Confetti: return {2, false};
    case ParticlePreset::Fire: return {0, true};
    case ParticlePreset::Lightning: return {3, true};
    default: return {0, false};
  }
}

uint8_t Byte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }

struct RibbonVertex {
  float position[3];
  uint8_t color[4];
};
static_assert(sizeof(RibbonVertex) == 16);

// A camera-facing strip through points; two triangles per segment.
class RibbonBuilder {
 public:
  RibbonBuilder(std::vector<uint8_t>& out, Vector3 cameraPos, Vector3 cameraRight) : out_(out), cameraPos_(cameraPos), cameraRight_(cameraRight) {}
  struct Point {
    Vector3 position;
    float width;
    Color color;
  };
  void Strip(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    sides_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      Vector3 a = points[i == 0 ? 0 : i - 1].position, b = points[i + 1 < points.size() ? i + 1 : i].position;
      Vector3 side = Vector3::Cross(b - a, cameraPos_ - points[i].position);
      float len = side.magnitude();
      side = len > 1e-6f ? side / len : cameraRight_;
      sides_[i] = side * (points[i].width * 0.5f);
    }
    const size_t segments = points.size() - 1;
    size_t at = out_.size();
    out_.resize(at + segments * 6 * sizeof(RibbonVertex));
    RibbonVertex* v = reinterpret_cast<RibbonVertex*>(out_.data() + at);
    for (size_t i = 0; i < segments; ++i) {
      const Point &p = points[i], &q = points[i + 1];
      Vector3 a = p.position - sides_[i], b = p.position + sides_[i];
      Vector3 c = q.position - sides_[i + 1], d = q.position + sides_[i + 1];
      *v++ = Make(a, p.color);
      *v++ = Make(b, p.color);
      *v++ = Make(c, q.color);
      *v++ = Make(b, p.color);
      *v++ = Make(d, q.color);
      *v++ = Make(c, q.color);
    }
  }

 private:
  static RibbonVertex Make(Vector3 p, Color c) { return {{p.x, p.y, p.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}}; }
  std::vector<uint8_t>& out_;
  Vector3 cameraPos_, cameraRight_;
  std::vector<Vector3> sides_;
};

}  // namespace

// ---- set-up ----

SceneRenderer::SceneRenderer() {
  meshProgram_ = GlProgram::Build("mesh", shaders::kMeshVertex, WithFog(shaders::kMeshFragment));
  shadowProgram_ = GlProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
  idProgram_ = GlProgram::Build("id", shaders::kIdVertex, shaders::kIdFragment);
  skyProgram_ = GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  particleProgram_ = GlProgram::Build("particles", shaders::kParticleVertex, WithFog(shaders::kParticleFragment));
  ribbonProgram_ = GlProgram::Build("ribbons", shaders::kRibbonVertex, WithFog(shaders::kRibbonFragment));
  valid_ = meshProgram_.valid() && shadowProgram_.valid() && idProgram_.valid() && skyProgram_.valid() &&
           particleProgram_.valid() && ribbonProgram_.valid();

  gl::GenBuffers(1, &instanceBuffer_);
  gl::GenBuffers(1, &particleBuffer_);
  gl::GenBuffers(1, &ribbonBuffer_);
  gl::GenVertexArrays(1, &emptyVao_);
  gl::GenVertexArrays(1, &particleVao_);
  gl::GenVertexArrays(1, &ribbonVao_);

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

void SceneRenderer::EnsureShadowTarget() {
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
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  gl::DrawBuffers(1, &none);
  gl::ReadBuffer(GL_NONE);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("renderer: the shadow map framebuffer is incomplete; shadows are off");
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  shadowTextureSize_ = shadowMapSize;
}

void SceneRenderer::EnsureIdTarget(int width, int height) {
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

// ---- meshes ----

GpuMesh* SceneRenderer::MeshFor(const Mesh& m, int lod) {
  if (m.type != PrimitiveType::Custom) {
    const int kind = int(m.type);
    if (kind < 0 || kind >= kPrimitiveKinds) return nullptr;
    // Flat kinds have one shape whatever the detail.
    if (m.type == PrimitiveType::Box || m.type == PrimitiveType::Plane || m.type == PrimitiveType::Quad) lod = 0;
    auto& slot = primitives_[lod][kind];
    if (!slot) {
      MeshData data = MeshData::Primitive(m.type, kRoundSegments[lod]);
      slot = std::make_unique<GpuMesh>();
      slot->Upload(data.vertices, data.colors, data.triangles, false);
    }
    return slot.get();
  }
  const std::shared_ptr<const MeshData>& custom = m.data;
  if (!custom) return nullptr;
  auto it = custom_.find(custom.get());
  if (it != custom_.end() && !it->second.data.expired()) return it->second.mesh.empty() ? nullptr : &it->second.mesh;
  CustomMesh& entry = custom_[custom.get()];
  entry.data = custom;
  if (custom->IsValid()) entry.mesh.Upload(custom->vertices, custom->colors, custom->triangles, false);
  else Log::Error("renderer: a custom mesh has inconsistent sizes or indices; it is not drawn");
  return entry.mesh.empty() ? nullptr : &entry.mesh;
}

void SceneRenderer::DropUnusedMeshes() {
  for (auto it = custom_.begin(); it != custom_.end();) {
    if (it->second.data.expired()) it = custom_.erase(it);
    else ++it;
  }
}

void SceneRenderer::CollectWorlds(Runtime& runtime) {
  worlds_.clear();
  for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()})
    if (RenderWorld* w = RenderWorld::Of(*scene))
      if (std::find(worlds_.begin(), worlds_.end(), w) == worlds_.end()) worlds_.push_back(w);
}

void SceneRenderer::CollectMeshes(const Camera& camera, const float planes[6][4], bool idColours) {
  opaqueItems_.clear();
  transparentItems_.clear();
  const Vector3 eye = camera.transform().position();
  // Radius over distance below which a round shape is small on screen.
  const float smallRatio = lodPixels * 2.0f * std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f) / float(std::max(1, camera.pixelHeight()));
  for (RenderWorld* world : worlds_)
    for (MeshRenderer* renderer : world->meshRenderers()) {
      const GameObject& go = renderer->gameObject();
      if (!InLayerMask(camera.cullingMask, go.layer)) continue;
      const Bounds b = renderer->bounds();
      if (!Visible(planes, b)) continue;
      const float distance = (b.center - eye).magnitude();
      const int lod = idColours || b.extents.magnitude() > distance * smallRatio ? 0 : 1;
      GpuMesh* gpu = MeshFor(renderer->mesh, lod);
      if (!gpu) continue;
      const Matrix4x4& model = renderer->transform().localToWorldMatrix();
      const bool transparent = renderer->material.transparent() && !idColours;
      Item item{gpu, Mirrored(model), distance, {}};
      const bool large = std::max(b.extents.x, b.extents.z) > kLargeSurface;
      FillInstance(item.instance, model, renderer->material, renderer->receiveShadows, large);
      if (idColours) {
        idObjects_.push_back(go.id());
        IdColour(item.instance, uint32_t(idObjects_.size()));
      }
      (transparent ? transparentItems_ : opaqueItems_).push_back(item);
    }
}

void SceneRenderer::BuildGroups(std::vector<Item>& items, std::vector<Group>& groups, std::vector<MeshInstance>& out,
                                bool sortBackToFront) {
  groups.clear();
  out.clear();
  std::sort(items.begin(), items.end(), [sortBackToFront](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return sortBackToFront ? a.depth > b.depth : a.depth < b.depth;
  });
  for (const Item& item : items) {
    if (groups.empty() || groups.back().mesh != item.mesh || groups.back().mirrored != item.mirrored)
      groups.push_back({item.mesh, item.mirrored, uint32_t(out.size()), 0});
    groups.back().count++;
    out.push_back(item.instance);
  }
  if (!sortBackToFront) {
    // Near groups first (the archer's arms and bow cover much of the screen) and the ground
    // last, so the depth test throws away what they hide before it is shaded.
    GpuMesh* plane = primitives_[0][int(PrimitiveType::Plane)].get();
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      const bool ag = a.mesh == plane, bg = b.mesh == plane;
      if (ag != bg) return bg;
      return items[a.first].depth < items[b.first].depth;
    });
  } else {
    // Whole groups far to near (each group's first instance is its farthest).
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      return items[a.first].depth > items[b.first].depth;
    });
  }
}

void SceneRenderer::UploadInstances(const std::vector<MeshInstance>& instances) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each time, so the driver need not wait for draws still reading the old one.
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)), instances.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawGroups(const std::vector<Group>& groups) {
  for (const Group& g : groups) {
    g.mesh->PointInstancesAt(instanceBuffer_, size_t(g.first) * sizeof(MeshInstance));
    gl::FrontFace(g.mirrored ? GL_CCW : GL_CW);
    g.mesh->DrawInstanced(int(g.count));
  }
  gl::FrontFace(GL_CW);
  gl::BindVertexArray(0);
}

// ---- shadows ----

bool SceneRenderer::RenderShadowMap(const Camera& camera, const Light& light, Matrix4x4& shadowMatrix) {
  EnsureShadowTarget();
  Vector3 dir = light.direction();
  if (dir.sqrMagnitude() < 1e-8f) return false;
  Quaternion q = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::Inverse(q));

  // The part of the view the map covers, seen from the light.
  const float nearZ = camera.nearClipPlane, farZ = std::min(camera.farClipPlane, shadowDistance);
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
  const float texel = extent / float(shadowMapSize);
  Vector3 centre = (lo + hi) * 0.5f;
  float x0 = std::floor((centre.x - extent * 0.5f) / texel) * texel;
  float y0 = std::floor((centre.y - extent * 0.5f) / texel) * texel;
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
      if (middle < texel * 0.5f || largest < texel * 1.5f) continue;
      GpuMesh* gpu = MeshFor(mesh, 1);
      if (!gpu) continue;
      const Bounds b = renderer->bounds();
      Vector3 c = lightView.MultiplyPoint3x4(b.center);
      Vector3 e;
      for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(lightView.at(r, 0)) * b.extents.x + std::fabs(lightView.at(r, 1)) * b.extents.y +
               std::fabs(lightView.at(r, 2)) * b.extents.z;
      if (c.x + e.x < x0 || c.x - e.x > x0 + extent || c.y + e.y < y0 || c.y - e.y > y0 + extent || c.z - e.z > z1) continue;
      Item item{gpu, false, 0, {}};
      std::memcpy(item.instance.model, model.m, sizeof item.instance.model);
      casterItems_.push_back(item);
    }
  stats_.shadowCasters += int(casterItems_.size());
  BuildGroups(casterItems_, casterGroups_, casterInstances_, false);

  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, shadowMapSize, shadowMapSize);
  gl::DepthMask(GL_TRUE);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 3.0f);
  shadowProgram_.Use();
  gl::UniformMatrix4fv(shadowProgram_.Uniform("uViewProj"), 1, GL_FALSE, lightViewProj.m);
  UploadInstances(casterInstances_);
  DrawGroups(casterGroups_);
  gl::Disable(GL_POLYGON_OFFSET_FILL);

  Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
  shadowMatrix = bias * lightViewProj;
  return true;
}

// ---- one camera ----

void SceneRenderer::SetFrameUniforms(GlProgram& p, const Camera&, const Frame& f) {
  p.Use();
  gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
  SetVector3(p.Uniform("uCameraPos"), f.cameraPos);
  SetVector3(p.Uniform("uCameraRight"), f.cameraRight);
  SetVector3(p.Uniform("uCameraUp"), f.cameraUp);
  const RenderSettings& rs = *f.settings;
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
  gl::Uniform1i(p.Uniform("uShadowMap"), 0);
  Color fog = rs.fogColor;
  gl::Uniform4f(p.Uniform("uFogColor"), fog.r, fog.g, fog.b, 1);
  float mode = !rs.fog ? 0.0f : rs.fogMode == FogMode::Linear ? 1.0f : rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  gl::Uniform4f(p.Uniform("uFog"), mode, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
}

void SceneRenderer::DrawCamera(const Camera& camera, Frame& f) {
  f.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  f.cameraPos = camera.transform().position();
  f.cameraRight = camera.transform().right();
  f.cameraUp = camera.transform().up();
  float planes[6][4];
  ExtractPlanes(f.viewProj, planes);

  // A camera that sees no layer only clears (and shows the sky); it costs no shadow pass.
  const bool seesLayers = camera.cullingMask != 0;
  f.shadowOn = false;
  if (seesLayers && f.light && f.light->shadows != LightShadows::None && f.light->shadowStrength > 0)
    f.shadowOn = RenderShadowMap(camera, *f.light, f.shadowMatrix);

  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(f.target));
  gl::Viewport(0, 0, f.width, f.height);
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
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthFunc(GL_LESS);
    gl::Enable(GL_CULL_FACE);
  }

  // Blended things: transparent meshes far to near, particles, trails and lines.
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  if (!transparentItems_.empty()) {
    BuildGroups(transparentItems_, transparentGroups_, transparentInstances_, true);
    SetFrameUniforms(meshProgram_, camera, f);
    UploadInstances(transparentInstances_);
    DrawGroups(transparentGroups_);
  }
  gl::Disable(GL_CULL_FACE);
  DrawParticles(camera, f);
  DrawRibbons(camera, f);
  gl::DepthMask(GL_TRUE);
}

void SceneRenderer::DrawSkinned(const Camera& camera, bool idColours) {
  for (RenderWorld* world : worlds_)
    for (SkinnedMeshRenderer* renderer : world->skinnedMeshRenderers()) {
      const GameObject& go = renderer->gameObject();
      const SkinnedMesh* source = renderer->sharedMesh();
      if (!source || source->triangles.empty() || !InLayerMask(camera.cullingMask, go.layer)) continue;
      const std::vector<Vector3>& vertices = renderer->vertices();
      MorphedMesh& entry = morphed_[Key(go.id())];
      entry.seen = true;
      if (entry.source != source || entry.mesh.vertexCount() != int(vertices.size())) {
        bool whole = std::all_of(source->triangles.begin(), source->triangles.end(), [&](uint32_t i) { return i < vertices.size(); });
        if (!whole || source->triangles.size() % 3 != 0) continue;
        entry.mesh.Upload(vertices, {}, source->triangles, true);
        entry.source = source;
      } else {
        entry.mesh.UpdatePositions(vertices);
      }
      const Matrix4x4& model = renderer->transform().localToWorldMatrix();
      MeshInstance inst;
      FillInstance(inst, model, renderer->material, true);
      if (idColours) {
        idObjects_.push_back(go.id());
        IdColour(inst, uint32_t(idObjects_.size()));
      }
      entry.mesh.Bind();
      for (int c = 0; c < 4; ++c) gl::VertexAttrib4fv(GLuint(shaders::kModel + c), &inst.model[c * 4]);
      gl::VertexAttrib4fv(shaders::kInstanceColor, inst.color);
      gl::VertexAttrib4fv(shaders::kInstanceExtra, inst.extra);
      gl::FrontFace(Mirrored(model) ? GL_CCW : GL_CW);
      gl::Disable(GL_CULL_FACE);  // a bow is thin and seen from both sides
      entry.mesh.DrawOnce();
      gl::Enable(GL_CULL_FACE);
      stats_.meshInstances++;
    }
  gl::FrontFace(GL_CW);
  gl::BindVertexArray(0);
}

void SceneRenderer::DrawParticles(const Camera& camera, Frame& f) {
  particleData_.clear();
  size_t alphaCount = 0;
  // Blended sprites first, then the glowing ones added on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (RenderWorld* world : worlds_)
      for (ParticleSystem* ps : world->particleSystems()) {
        if (ps->particleCount() == 0 || !InLayerMask(camera.cullingMask, ps->gameObject().layer)) continue;
        // Bursts on the interface (level-complete confetti and coins) live in canvas pixels;
        // the interface pass draws them in its own order.
        if (ps->GetComponentInParent<Canvas>()) continue;
        ParticleLook look = LookOf(ps->preset);
        if (look.additive != (pass == 1)) continue;
        const bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4x4& m = ps->transform().localToWorldMatrix();
        const Color tint = ps->material.color;
        for (const Particle& p : ps->particles()) {
          Vector3 pos = ps->WorldPosition(p);
          Vector3 vel = local ? m.MultiplyVector(p.velocity) : p.velocity;
          Color c = p.color * tint;
          const float v[16] = {pos.x, pos.y, pos.z, p.size, c.r, c.g, c.b, c.a, vel.x, vel.y, vel.z, look.style, p.age, p.lifetime, 0, 0};
          particleData_.insert(particleData_.end(), v, v + 16);
        }
      }
    if (pass == 0) alphaCount = particleData_.size() / 16;
  }
  const size_t total = particleData_.size() / 16;
  stats_.particles += int(total);
  if (total == 0) return;

  SetFrameUniforms(particleProgram_, camera, f);
  gl::BindVertexArray(particleVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleData_.size() * sizeof(float)), particleData_.data(), GL_STREAM_DRAW);
  auto pointAt = [](size_t first) {
    for (GLuint a = 0; a < 4; ++a) {
      gl::EnableVertexAttribArray(a);
      gl::VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(first * 64 + a * 16));
      gl::VertexAttribDivisor(a, 1);
    }
  };
  if (alphaCount > 0) {
    pointAt(0);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(alphaCount));
  }
  if (total > alphaCount) {
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    pointAt(alphaCount);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(total - alphaCount));
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::BindVertexArray(0);
}

void SceneRenderer::DrawRibbons(const Camera& camera, Frame& f) {
  ribbonData_.clear();
  RibbonBuilder builder(ribbonData_, f.cameraPos, f.cameraRight);
  std::vector<RibbonBuilder::Point> points;
  for (RenderWorld* world : worlds_) {
    for (TrailRenderer* trail : world->trailRenderers()) {
      if (!InLayerMask(camera.cullingMask, trail->gameObject().layer)) continue;
      const auto& recorded = trail->points();
      points.clear();
      // A fast arrow records dozens of points a second; a couple of dozen draw the same ribbon.
      const size_t step = recorded.size() / kMaxTrailPoints + 1;
      for (size_t i = recorded.size() % step; i < recorded.size(); i += step) points.push_back({recorded[i].position, 0, Color::white()});
      // The head follows the object between recorded points.
      Vector3 head = trail->transform().position();
      if (!points.empty() && (head - points.back().position).sqrMagnitude() > 1e-6f) points.push_back({head, 0, Color::white()});
      const size_t n = points.size();
      if (n < 2) continue;
      for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);  // 0 tail, 1 head
        points[i].width = Mathf::Lerp(trail->endWidth, trail->startWidth, t);
        points[i].color = Color::LerpUnclamped(trail->endColor, trail->startColor, t) * trail->material.color;
      }
      builder.Strip(points);
      stats_.ribbons++;
    }
    for (LineRenderer* line : world->lineRenderers()) {
      if (!InLayerMask(camera.cullingMask, line->gameObject().layer)) continue;
      const int n = line->positionCount();
      if (n < 2) continue;
      points.clear();
      for (int i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);
        points.push_back({line->WorldPosition(i), line->WidthAt(t), line->ColorAt(t) * line->material.color});
      }
      if (line->loop) points.push_back(points.front());
      builder.Strip(points);
      stats_.ribbons++;
    }
  }
  if (ribbonData_.empty()) return;
  SetFrameUniforms(ribbonProgram_, camera, f);
  gl::BindVertexArray(ribbonVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(ribbonData_.size()), ribbonData_.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(ribbonData_.size() / sizeof(RibbonVertex)));
  gl::BindVertexArray(0);
}

// ---- frames ----

namespace {
std::vector<Camera*> SortedCameras(const std::vector<RenderWorld*>& worlds) {
  std::vector<Camera*> cameras;
  for (RenderWorld* w : worlds) cameras.insert(cameras.end(), w->cameras().begin(), w->cameras().end());
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->id() < b->id();
  });
  return cameras;
}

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

void SceneRenderer::Draw(Runtime& runtime, int width, int height) {
  stats_ = {};
  if (!valid_ || width <= 0 || height <= 0) return;
  CollectWorlds(runtime);
  DropUnusedMeshes();
  for (auto& [key, entry] : morphed_) entry.seen = false;

  Frame f;
  f.width = width;
  f.height = height;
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
    DrawCamera(*camera, f);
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
  Camera* camera = Camera::main();
  if (!camera && !cameras.empty()) camera = cameras.front();
  if (!camera) return image;

  GLint previous = 0;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  EnsureIdTarget(width, height);
  gl::BindFramebuffer(GL_FRAMEBUFFER, idFbo_);
  gl::Viewport(0, 0, width, height);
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
      image.pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
  image.objects = idObjects_;
  gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  LeaveForOverlays();
  return image;
}

}  // namespace wb
