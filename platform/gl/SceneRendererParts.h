#pragma once
// What the parts of SceneRenderer share: its per-frame records and the helpers that cull and fill
// mesh instances. Only platform/gl/SceneRenderer*.cpp include it.

#include <cmath>
#include <cstring>
#include <string>

#include "platform/Effects.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/SceneShaders.h"

namespace wb {

// ---- per-frame records ----
struct SceneRenderer::Item {
  GpuMesh* mesh;
  bool mirrored;
  float depth;      // metres from the camera
  float viewDepth;  // metres along the view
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
  Vector3 cameraPos, cameraRight, cameraUp, cameraForward;
  const Light* light = nullptr;
  RenderSettings* settings = nullptr;
  bool shadowOn = false;
  Matrix4x4 shadowMatrix;
};

namespace scene_renderer {

inline constexpr int kPrimitiveKinds = 7;
inline constexpr size_t kMaxTrailPoints = 24;
inline constexpr float kLargeSurface = 6;  // metres of half width past which a surface gets ground patches
inline constexpr int kRoundSegments[2] = {12, 6};  // low-poly: facets show, and vertex work stays small

// The fragment shaders share the fog function text.
inline std::string WithFog(const char* body) {
  std::string s = body;
  const std::string mark = "FOG_FUNCTIONS";
  size_t at = s.find(mark);
  if (at != std::string::npos) s.replace(at, mark.size(), shaders::kFogFunctions);
  return s;
}

inline void SetColor3(GLint loc, Color c) { gl::Uniform3f(loc, c.r, c.g, c.b); }
inline void SetVector3(GLint loc, Vector3 v) { gl::Uniform3f(loc, v.x, v.y, v.z); }

// Frustum planes (a, b, c, d; inside when a·x + b·y + c·z + d >= 0) of a view-projection.
inline void ExtractPlanes(const Matrix4x4& m, float planes[6][4]) {
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = planes[i * 2 + s];
      const float sign = s == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
    }
}

inline bool Visible(const float planes[6][4], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const float* p = planes[i];
    float d = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
    float r = std::fabs(p[0]) * b.extents.x + std::fabs(p[1]) * b.extents.y + std::fabs(p[2]) * b.extents.z;
    if (d + r < 0) return false;
  }
  return true;
}

inline bool Mirrored(const Matrix4x4& m) {
  float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
              m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
              m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  return det < 0;
}

// The middle and the largest of an object's three half sizes in world metres.
inline void HalfSizes(const Matrix4x4& m, const Bounds& local, float& middle, float& largest) {
  float h[3];
  for (int c = 0; c < 3; ++c) {
    Vector3 axis{m.at(0, c), m.at(1, c), m.at(2, c)};
    h[c] = axis.magnitude() * (c == 0 ? local.extents.x : c == 1 ? local.extents.y : local.extents.z);
  }
  std::sort(h, h + 3);
  middle = h[1];
  largest = h[2];
}

inline bool InLayerMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((unsigned(mask) >> unsigned(layer)) & 1u); }

inline void FillInstance(MeshInstance& out, const Matrix4x4& model, const Material& material, bool receiveShadows, bool large = false) {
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
inline void IdColour(MeshInstance& out, uint32_t id) {
  out.color[0] = float(id & 0xff) / 255.0f;
  out.color[1] = float((id >> 8) & 0xff) / 255.0f;
  out.color[2] = float((id >> 16) & 0xff) / 255.0f;
  out.color[3] = 1;
  out.extra[0] = out.extra[1] = out.extra[2] = 0;
  out.extra[3] = 1;
}

inline uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }

// A vertex of the trail and line ribbons, as the ribbon program reads it.
struct RibbonVertex {
  float position[3];
  uint8_t color[4];
};
static_assert(sizeof(RibbonVertex) == 16);

}  // namespace scene_renderer
}  // namespace wb
