#pragma once
// GlProgram: a linked vertex + fragment shader pair. Sources are written without a #version
// line in the GLSL subset that desktop GL 3.3 and GLES 3.0 share (in/out, layout(location) on
// vertex inputs and the fragment output, texture()); the version header is prepended here, so
// the Android build changes one line. Compile and link errors go to the error log with the
// program's name; a program that failed is invalid and binding it draws nothing.

#include <string>
#include <unordered_map>

#include "platform/gl/Gl.h"

namespace wb {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; an invalid program on failure (logged).
  static GlProgram Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
  static const char* VersionHeader();  // "#version 330 core" + precision lines; "#version 300 es" on ES (gl::IsEs)

  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  void Use() const { gl::UseProgram(id_); }
  GLint Uniform(const char* name);  // cached location; -1 when the program has no such uniform

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace wb
