/*
 * Gives the renderer a multisampled framebuffer to draw into and copies the result to an ordinary
 * one. Begin makes the buffers on first use or when the size changes, and binds them; after
 * drawing, Resolve averages the samples into the target and leaves it bound. When Begin returns
 * false, the caller draws without this target and does not call Resolve.
 */
#include "platform/gl/MultisampleTarget.h"

#include "platform/Log.h"

namespace wb {

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
  if (!gl::Loaded()) return;
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (color_) gl::DeleteRenderbuffers(1, &color_);
  if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
  if (broken_ || samples_ <= 1) return false;
  if (!fbo_ || width != width_ || height != height_) {
    Release();
    gl::GenFramebuffers(1, &fbo_);
    gl::GenRenderbuffers(1, &color_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("renderer: " + std::to_string(samples_) + "x multisampling is not available; edges stay sharp");
      gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      // Remembered for the object's lifetime, so later calls return false at once and the warning
      // is logged once.
      broken_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void MultisampleTarget::Resolve(GLuint target) {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // Source and target rectangles are equal because a multisample resolve cannot scale. Only colour
  // is copied; depth stays behind.
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace wb
