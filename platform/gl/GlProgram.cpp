/*
 * Turns a vertex and a fragment shader body into a linked GL program that one object owns. Build
 * puts the version header before each body, compiles both and links them; a failure at any stage
 * is logged and gives back an invalid program. Moving hands the GL name over and leaves 0 behind,
 * so the program is deleted once. Uniform asks the linked program for a location and remembers the
 * answer.
 */
#include "platform/gl/GlProgram.h"

#include <utility>

#include "platform/Log.h"

namespace wb {

namespace {
GLuint Compile(const std::string& name, GLenum kind, const std::string& body) {
  std::string source = std::string(GlProgram::VersionHeader()) + body;
  GLuint shader = gl::CreateShader(kind);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + "): " + log);
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

const char* GlProgram::VersionHeader() {
  if (gl::IsEs())
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp sampler2DShadow;\n";
  return "#version 330 core\n"
         "precision highp float;\n"
         "precision highp sampler2DShadow;\n";
}

GlProgram GlProgram::Build(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody) {
  GlProgram program;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  // Both stages are compiled before this test, so one Build reports the errors of both.
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return program;
  }
  GLuint id = gl::CreateProgram();
  gl::AttachShader(id, vs);
  gl::AttachShader(id, fs);
  gl::LinkProgram(id);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error("shader '" + name + "' (link): " + log);
    gl::DeleteProgram(id);
    return program;
  }
  program.id_ = id;
  return program;
}

GlProgram::~GlProgram() {
  if (id_ && gl::Loaded()) gl::DeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_ && gl::Loaded()) gl::DeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

GLint GlProgram::Uniform(const char* name) {
  if (!id_) return -1;
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = gl::GetUniformLocation(id_, name);
  // A -1 is cached too, so a missing name costs one GL query.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace wb
