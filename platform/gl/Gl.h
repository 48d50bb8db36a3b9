/*
 * Declares OpenGL entry points that are loaded at run time, and inline draw calls that count what
 * they submit. One macro list is expanded into the extern pointers here and into their definitions
 * and lookups in Gl.cpp, so a function added once reaches all three. The pointers start null, so
 * Load must succeed before gl calls are made. Drawing goes through DrawArrays and its siblings,
 * which add to one shared counter and then call the Raw pointers; calling a Raw pointer directly
 * draws without being counted.
 */
#pragma once
// The OpenGL functions the desktop renderer uses, loaded at run time through the window's
// proc-address lookup. The list holds only what OpenGL ES 3.0 also has, so the same calls serve
// the Android build; add a function to WB_GL_FUNCTIONS when you need one (and keep it ES 3.0).
// Calls read gl::Clear(...), gl::DrawArrays(...): the usual names without their "gl" prefix.
// The four draw calls go through counting wrappers, so a frame's draw calls and triangles are
// known whoever made them (the scene, the interface).

#include <string>

#include <GL/glcorearb.h>

// Each entry pairs a pointer type from glcorearb.h with the function's name after gl. Load builds
// the lookup string from that name, so the compiler does not catch a misspelt one. The Raw entries
// leave the plain names free for the wrappers below. Every line but the last needs its trailing
// backslash, and notes inside the list must be block comments, since a line comment would swallow
// the rest of the joined macro.
#define WB_GL_FUNCTIONS(X)                                               \
  /* state */                                                            \
  X(PFNGLGETERRORPROC, GetError)                                         \
  X(PFNGLGETSTRINGPROC, GetString)                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
  X(PFNGLENABLEPROC, Enable)                                             \
  X(PFNGLDISABLEPROC, Disable)                                           \
  X(PFNGLVIEWPORTPROC, Viewport)                                         \
  X(PFNGLSCISSORPROC, Scissor)                                           \
  X(PFNGLCLEARPROC, Clear)                                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
  X(PFNGLCOLORMASKPROC, ColorMask)                                       \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                       \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
  X(PFNGLCULLFACEPROC, CullFace)                                         \
  X(PFNGLFRONTFACEPROC, FrontFace)                                       \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                               \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
  X(PFNGLFINISHPROC, Finish)                                             \
  X(PFNGLFLUSHPROC, Flush)                                               \
  /* shaders */                                                          \
  X(PFNGLCREATESHADERPROC, CreateShader)                                 \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                       \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                       \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                       \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
  /* buffers and vertex arrays */                                        \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
  X(PFNGLBUFFERDATAPROC, BufferData)                                     \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                               \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                           \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                   \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                             \
  X(PFNGLVERTEXATTRIB4FVPROC, VertexAttrib4fv)                           \
  /* drawing */                                                          \
  X(PFNGLDRAWARRAYSPROC, RawDrawArrays)                                  \
  X(PFNGLDRAWELEMENTSPROC, RawDrawElements)                              \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, RawDrawArraysInstanced)                \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, RawDrawElementsInstanced)            \
  /* textures */                                                         \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                               \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                               \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                             \
  /* framebuffers */                                                     \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                 \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)             \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                         \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                   \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                         \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                   \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)           \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                           \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                   \
  X(PFNGLREADBUFFERPROC, ReadBuffer)

namespace wb::gl {

// Only declares: the one definition of each pointer is in Gl.cpp, so all files that include this
// header share what a single Load filled.
#define WB_GL_DECLARE(type, name) extern type name;
// X(PFNGLCLEARPROC, Clear) becomes an extern pointer named Clear. The namespace keeps such short
// names from clashing with other code.
WB_GL_FUNCTIONS(WB_GL_DECLARE)
#undef WB_GL_DECLARE

using ProcLookup = void* (*)(const char* name);

// Fills every pointer through `lookup` ("glClear", ...). False, naming the first missing
// function in *missing, when the context lacks one.
bool Load(ProcLookup lookup, std::string* missing);
// True only while the latest Load found every function. After a failed Load the pointers that were
// found stay set, so test this rather than a single pointer.
bool Loaded();
// Whether the current context is OpenGL ES (3.0) rather than desktop GL (3.3 core); shaders
// take their version line from it.
void SetEs(bool es);
// A stored flag, false until SetEs changes it. The context is not queried, so set it before
// building shaders.
bool IsEs();

// Draw calls and triangles since the last Reset, counted by the wrappers below.
struct DrawCounter {
  // Counts calls, not copies: one instanced draw adds 1 however many instances it has.
  int drawCalls = 0;
  // Wide because instancing multiplies: 10,000 triangles drawn 300,000 times make 3 billion, more
  // than a 32-bit int holds.
  long long triangles = 0;  // GL_TRIANGLES primitives; other modes count 0
  // Totals keep growing until this is called, so per-frame figures need one call per frame.
  void Reset() { *this = {}; }
};
// Returns a reference to the one counter the wrappers share, created on first use. Its fields are
// updated without a lock, so draw and read it on the same thread.
DrawCounter& Counter();

// Whole triangles only: 10 vertices make 3, the leftover vertex is dropped, and 5 instances make
// 15.
inline long long Triangles(GLenum mode, GLsizei count, GLsizei instances) {
  // The cast applies before the multiplication, so the product is computed in long long and not in
  // GLsizei.
  return mode == GL_TRIANGLES ? (long long)(count / 3) * instances : 0;
}
// Here count is in vertices. A plain draw is counted as one instance, and first has no effect on
// the totals.
inline void DrawArrays(GLenum mode, GLint first, GLsizei count) {
  Counter().drawCalls++;
  Counter().triangles += Triangles(mode, count, 1);
  // The pointer is called without a null check, so a successful Load must come first. The counter
  // has already gone up, whether or not GL accepts the draw.
  RawDrawArrays(mode, first, count);
}
// Here count is in indices, so a quad with 4 shared vertices and 6 indices adds 2 triangles.
inline void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
  Counter().drawCalls++;
  Counter().triangles += Triangles(mode, count, 1);
  // With an index buffer bound, GL reads offset as a byte position in that buffer, not as an
  // address in memory.
  RawDrawElements(mode, count, type, offset);
}
// With 36 vertices and 100 instances this adds 1 draw call and 12 * 100 = 1200 triangles.
inline void DrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
  Counter().drawCalls++;
  // Zero instances add no triangles, but the call itself is still counted.
  Counter().triangles += Triangles(mode, count, instances);
  RawDrawArraysInstanced(mode, first, count, instances);
}
// Follows the argument order of glDrawElementsInstanced, with the instance count last, after the
// offset.
inline void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances) {
  Counter().drawCalls++;
  // The figure comes from the submitted counts, before clipping or culling, so it can exceed what
  // is visible.
  Counter().triangles += Triangles(mode, count, instances);
  RawDrawElementsInstanced(mode, count, type, offset, instances);
}

}  // namespace wb::gl
