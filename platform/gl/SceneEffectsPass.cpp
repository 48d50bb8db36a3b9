/*
 * Draws what is rebuilt on the CPU at each call: particles as instanced sprites, trails and lines
 * as camera-facing ribbons. Both methods walk worlds_, keep what passes the layer mask and the
 * depth range, pack it into a reused vector, upload it and draw. The range excludes nearer and
 * includes farther, so something exactly on the border of two adjoining ranges is drawn in just
 * one. Ordinary alpha blending must already be set on entry; DrawParticles changes it for glowing
 * sprites and then puts it back.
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

namespace {

uint8_t Byte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// A camera-facing strip through points; two triangles per segment.
class RibbonBuilder {
 public:
  // Keeps a reference to out, so that vector must outlive the builder. cameraRight is used only
  // where a strip has no usable side direction.
  RibbonBuilder(std::vector<uint8_t>& out, Vector3 cameraPos, Vector3 cameraRight) : out_(out), cameraPos_(cameraPos), cameraRight_(cameraRight) {}
  struct Point {
    Vector3 position;
    float width;
    Color color;
  };
  // Appends to out_, so several ribbons share one buffer. Separate triangles are used, so nothing
  // has to join one ribbon to the next; 3 points make 2 segments and 12 vertices.
  void Strip(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    sides_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      // The direction at a point runs from its previous to its next neighbour; an end point stands
      // in for the neighbour it lacks. Both segments at a point share one side vector, so their
      // edges meet without a gap.
      Vector3 a = points[i == 0 ? 0 : i - 1].position, b = points[i + 1 < points.size() ? i + 1 : i].position;
      Vector3 side = Vector3::Cross(b - a, cameraPos_ - points[i].position);
      float len = side.magnitude();
      // The cross product vanishes when the strip points straight at the camera or its points
      // coincide; dividing by that length would give invalid positions.
      side = len > 1e-6f ? side / len : cameraRight_;
      sides_[i] = side * (points[i].width * 0.5f);
    }
    const size_t segments = points.size() - 1;
    size_t at = out_.size();
    out_.resize(at + segments * 6 * sizeof(RibbonVertex));
    // Taken after the resize, which may move the storage.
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

// ---- particles and ribbons ----

void SceneRenderer::DrawParticles(const Camera& camera, Frame& f, float nearer, float farther) {
  // Particles of all systems go into one array, 16 floats each, with the blended ones before the
  // additive ones. One upload then serves two draws, split at alphaCount.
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
        if (ps->additive != (pass == 1)) continue;
        const float style = float(ps->sprite);  // the particle shader's sprite styles, in ParticleSprite's order
        const bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4x4& m = ps->transform().localToWorldMatrix();
        const Color tint = ps->material.color;
        for (const Particle& p : ps->particles()) {
          Vector3 pos = ps->WorldPosition(p);
          const float along = Vector3::Dot(pos - f.cameraPos, f.cameraForward);
          // Depth is measured along the view direction, not as straight distance. For ranges 0 to
          // 10 and 10 to 50, a particle at exactly 10 falls in the first.
          if (along <= nearer || along > farther) continue;
          // Local systems keep velocity in the object's space, so it is turned into world space to
          // agree with pos.
          Vector3 vel = local ? m.MultiplyVector(p.velocity) : p.velocity;
          Color c = p.color * tint;
          const float v[16] = {pos.x, pos.y, pos.z, p.size, c.r, c.g, c.b, c.a, vel.x, vel.y, vel.z, style, p.age, p.lifetime, 0, 0};
          particleData_.insert(particleData_.end(), v, v + 16);
        }
      }
    if (pass == 0) alphaCount = particleData_.size() / 16;
  }
  const size_t total = particleData_.size() / 16;
  stats_.particles += int(total);  // each particle falls in one range of a camera
  if (total == 0) return;

  SetFrameUniforms(particleProgram_, camera, f);
  gl::BindVertexArray(particleVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleData_.size() * sizeof(float)), particleData_.data(), GL_STREAM_DRAW);
  // Aims the four vec4 attributes at particle number first, 64 bytes per particle. For first =
  // 100, attribute 2 starts at 6400 + 32 = 6432. The divisor gives all four corners of a sprite
  // the same values.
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
    // Adds the sprite's colour, scaled by its alpha, to what is there without darkening it. The
    // alpha channel keeps its usual rule.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    pointAt(alphaCount);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(total - alphaCount));
    // DrawRibbons sets no blend function of its own, so the additive one must not be left on.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  gl::BindVertexArray(0);
}

void SceneRenderer::DrawRibbons(const Camera& camera, Frame& f, float nearer, float farther) {
  ribbonData_.clear();
  RibbonBuilder builder(ribbonData_, f.cameraPos, f.cameraRight);
  std::vector<RibbonBuilder::Point> points;
  // A ribbon sorts as a whole, by its middle point.
  auto inRange = [&](const std::vector<RibbonBuilder::Point>& strip) {
    // For 5 points this is index 2. The strip must not be empty, so callers check the point count
    // first.
    const float along = Vector3::Dot(strip[strip.size() / 2].position - f.cameraPos, f.cameraForward);
    return along > nearer && along <= farther;
  };
  for (RenderWorld* world : worlds_) {
    for (TrailRenderer* trail : world->trailRenderers()) {
      if (!InLayerMask(camera.cullingMask, trail->gameObject().layer)) continue;
      const auto& recorded = trail->points();
      points.clear();
      // A fast arrow records dozens of points a second; a couple of dozen draw the same ribbon.
      const size_t step = recorded.size() / kMaxTrailPoints + 1;
      // With a limit of 24 and 61 recorded points, step is 61 / 24 + 1 = 3 and the loop takes 1, 4
      // and so on to 58, which is 20 points. Width and colour are placeholders until the strip
      // passes the range test.
      for (size_t i = recorded.size() % step; i < recorded.size(); i += step) points.push_back({recorded[i].position, 0, Color::white()});
      // The head follows the object between recorded points.
      Vector3 head = trail->transform().position();
      // The head is added only when more than 0.001 units from the last kept point, which avoids a
      // segment of almost no length.
      if (!points.empty() && (head - points.back().position).sqrMagnitude() > 1e-6f) points.push_back({head, 0, Color::white()});
      const size_t n = points.size();
      // At least two points are needed for a segment, and for the division by n - 1 below.
      if (n < 2 || !inRange(points)) continue;
      for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(n - 1);  // 0 tail, 1 head
        // Recorded points run from oldest to newest, so the end values belong to index 0 and the
        // start values to the head.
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
      // Repeating the first point closes the shape: 4 points become 5, with 4 segments.
      if (line->loop) points.push_back(points.front());
      if (!inRange(points)) continue;
      builder.Strip(points);
      stats_.ribbons++;
    }
  }
  if (ribbonData_.empty()) return;
  SetFrameUniforms(ribbonProgram_, camera, f);
  gl::BindVertexArray(ribbonVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(ribbonData_.size()), ribbonData_.data(), GL_STREAM_DRAW);
  // ribbonData_ holds bytes, so the vertex count is its size divided by the vertex size.
  gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(ribbonData_.size() / sizeof(RibbonVertex)));
  gl::BindVertexArray(0);
}

}  // namespace wb
