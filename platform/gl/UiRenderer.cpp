/*
 * Turns interface vertices into pixels with one shader program, one vertex buffer and two
 * textures. The constructor records the vertex layout in a vertex array; Upload then brings the
 * textures up to date and copies the mesh, and DrawRange draws from what was last uploaded, so
 * Upload must come first. The textures follow their atlases through generation numbers, where a
 * change means a full rebuild, and through upload marks kept in the atlases themselves, which the
 * Sync methods advance. Sprites live on texture unit 0 and glyphs on unit 1 throughout.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/uidraw/GlyphCache.h"
#include "platform/uidraw/SpriteAtlas.h"
#include "platform/uidraw/UiMesh.h"

namespace wb {

namespace {

// Positions are pixels from the bottom-left corner: on a 1280-pixel width, x = 0 maps to -1, 640
// to 0 and 1280 to 1. As w is 1, uDepth reaches the depth test without a perspective divide
// changing it.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aEdge;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vShape;
out vec4 vStyle;
out vec4 vColor;
out vec4 vEdge;
void main() {
  vUv = aUv;
  vShape = aShape;
  vStyle = aStyle;
  vColor = aColor;
  vEdge = aEdge;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// vShape: pixels from the panel's centre (xy) and its half size (zw).
// vStyle: corner radius, border width, lip height (pixels) and the shade (0 panel, 1 raised
// panel, 2 icon, 3 glyph).
const char* kFragment = R"(
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vShape;
in vec4 vStyle;
in vec4 vColor;
in vec4 vEdge;
layout(location = 0) out vec4 oColor;

float RoundedBox(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  int shade = int(vStyle.w + 0.5);
  if (shade == 2) {
    oColor = texture(uSprites, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
    return;
  }
  if (shade == 3) {
    float a = texture(uGlyphs, vUv).r * vColor.a;
    oColor = vec4(vColor.rgb * a, a);
    return;
  }
  vec2 p = vShape.xy, h = vShape.zw;
  float d = RoundedBox(p, h, min(vStyle.x, min(h.x, h.y)));
  float aa = max(fwidth(d), 1e-4);
  float cover = clamp(0.5 - d / aa, 0.0, 1.0);
  vec3 rgb = vColor.rgb;
  if (shade == 1) {
    float t = clamp((p.y + h.y) / max(2.0 * h.y, 1.0), 0.0, 1.0);
    rgb *= mix(0.9, 1.12, t);
    float lip = vStyle.z;
    float inLip = clamp((-h.y + lip - p.y) / aa + 0.5, 0.0, 1.0);
    rgb = mix(rgb, vColor.rgb * 0.62, lip > 0.0 ? inLip : 0.0);
    float shine = clamp((p.y - (h.y - 3.0)) / aa + 0.5, 0.0, 1.0);
    rgb = mix(rgb, vec3(1.0), 0.22 * shine);
    float rim = clamp((d + 1.5) / aa + 0.5, 0.0, 1.0);
    rgb = mix(rgb, vColor.rgb * 0.45, 0.8 * rim);
  }
  if (vStyle.y > 0.0) {
    float border = clamp((d + vStyle.y) / aa + 0.5, 0.0, 1.0);
    rgb = mix(rgb, mix(rgb, vEdge.rgb, vEdge.a), border);
  }
  float a = vColor.a * cover;
  oColor = vec4(rgb * a, a);
}
)";

}  // namespace

UiRenderer::UiRenderer() {
  // The fragment shader shapes panels by a signed distance, negative inside. Coverage is 0.5 on
  // the outline, 1 from half an aa width inside and 0 from half outside, which smooths the edge
  // without multisampling.
  program_ = GlProgram::Build("interface", kVertex, kFragment);
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindVertexArray(vao_);
  // The buffer has to be bound before the attribute calls, because each of them records the
  // current array buffer in the vertex array.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(UiVertex);
  // With a buffer bound, the pointer argument is read as a byte offset into it.
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
  gl::EnableVertexAttribArray(2);
  // Reads four floats in a row starting at lx, as the next attribute does from radius, so the
  // order of the fields in UiVertex must match the shader's vec4s.
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, lx)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, radius)));
  gl::EnableVertexAttribArray(4);
  // Normalised bytes: 255 arrives in the shader as 1.0.
  gl::VertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
  gl::EnableVertexAttribArray(5);
  gl::VertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, edgeColor)));
  gl::BindVertexArray(0);

  gl::GenTextures(1, &sprites_);
  gl::GenTextures(1, &glyphs_);
}

UiRenderer::~UiRenderer() {
  // Without loaded GL functions the delete calls could not be made.
  if (!gl::Loaded()) return;
  gl::DeleteTextures(1, &sprites_);
  gl::DeleteTextures(1, &glyphs_);
  gl::DeleteBuffers(1, &vbo_);
  gl::DeleteVertexArrays(1, &vao_);
}

void UiRenderer::SyncSprites() {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, sprites_);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (spriteGeneration_ != atlas.generation()) {
    // Zeroed pixels keep the unused parts of the atlas transparent; with a null pointer they would
    // be undefined and could bleed in through filtering.
    std::vector<uint8_t> empty(size_t(SpriteAtlas::kSize) * SpriteAtlas::kSize * 4, 0);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::kSize, SpriteAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, empty.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    spriteGeneration_ = atlas.generation();
    // Starting again from 0 makes the loop below send every cell to the new storage.
    atlas.uploaded = 0;
    gl::GenerateMipmap(GL_TEXTURE_2D);
  }
  // Sends the cells added since the last call: with 3 uploaded and 5 present, cells 3 and 4 go.
  // The smaller mip levels are then rebuilt once for the batch, since the sub-image calls change
  // level 0 alone.
  if (atlas.uploaded < atlas.cells().size()) {
    for (size_t i = atlas.uploaded; i < atlas.cells().size(); ++i) {
      const SpriteAtlas::Cell& c = atlas.cells()[i];
      gl::TexSubImage2D(GL_TEXTURE_2D, 0, c.x, c.y, SpriteAtlas::kIcon, SpriteAtlas::kIcon, GL_RGBA, GL_UNSIGNED_BYTE, c.rgba.data());
    }
    atlas.uploaded = atlas.cells().size();
    gl::GenerateMipmap(GL_TEXTURE_2D);
  }
}

void UiRenderer::SyncGlyphs() {
  GlyphCache& cache = GlyphCache::Get();
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, glyphs_);
  // Glyph rows are packed bytes. The default alignment of 4 would misread them if a row's length
  // were not a multiple of 4.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (glyphGeneration_ != cache.generation()) {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphCache::kSize, GlyphCache::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, cache.pixels().data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphGeneration_ = cache.generation();
  } else if (cache.dirtyTop < cache.dirtyBottom) {
    // Sends full-width rows from dirtyTop up to, but not including, dirtyBottom: 10 and 14 send 4
    // rows, read from byte 10 * kSize.
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, cache.dirtyTop, GlyphCache::kSize, cache.dirtyBottom - cache.dirtyTop, GL_RED,
                      GL_UNSIGNED_BYTE, cache.pixels().data() + size_t(cache.dirtyTop) * GlyphCache::kSize);
  }
  // Marks the range empty, as top is no longer below bottom. This also holds after a full upload,
  // which already contained the changed rows.
  cache.dirtyTop = GlyphCache::kSize;
  cache.dirtyBottom = 0;
}

void UiRenderer::Draw(const UiMesh& mesh, int width, int height) {
  Upload(mesh);
  DrawRange(0, mesh.vertices().size(), width, height);
}

void UiRenderer::Upload(const UiMesh& mesh) {
  const auto& v = mesh.vertices();
  // Set before the early return, so an empty mesh makes DrawRange draw nothing instead of the
  // previous mesh's vertices.
  uploaded_ = valid() ? v.size() : 0;
  if (v.empty() || !valid()) return;
  SyncSprites();
  SyncGlyphs();
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (v.size() > capacity_) {
    // Grows by half beyond the need, so 1000 vertices reserve 1500 and a slowly growing mesh does
    // not reallocate each time.
    capacity_ = v.size() + v.size() / 2;
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(v.size() * sizeof(UiVertex)), v.data());
}

void UiRenderer::DrawRange(size_t first, size_t count, int width, int height, const float* clipDepth) {
  if (!valid() || width <= 0 || height <= 0 || first >= uploaded_) return;
  // With 100 uploaded, first = 90 and count = 20 draw 10. The test of first above keeps this
  // unsigned subtraction from wrapping.
  count = std::min(count, uploaded_ - first);
  if (count == 0) return;
  gl::Viewport(0, 0, width, height);
  if (clipDepth) gl::Enable(GL_DEPTH_TEST);
  else gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_SCISSOR_TEST);
  // Depth writes stay off so that interface pixels do not hide what is drawn after them.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  // The shader has already multiplied colour by alpha, so the source factor is one; using source
  // alpha would darken soft edges.
  gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  gl::Uniform2f(program_.Uniform("uScreen"), float(width), float(height));
  gl::Uniform1f(program_.Uniform("uDepth"), clipDepth ? *clipDepth : 0.0f);
  gl::Uniform1i(program_.Uniform("uSprites"), 0);
  gl::Uniform1i(program_.Uniform("uGlyphs"), 1);
  // Bound again here because other drawing may have changed the texture units since Upload.
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, sprites_);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, glyphs_);
  gl::BindVertexArray(vao_);
  gl::DrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
  gl::BindVertexArray(0);
  // Code such as EnsureShadowTarget binds textures without choosing a unit, so unit 0 is made
  // active again.
  gl::ActiveTexture(GL_TEXTURE0);
}

}  // namespace wb
