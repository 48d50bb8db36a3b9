/*
 * Copies the framebuffer into an image stored top row first, and writes an image to disk as an
 * opaque PNG.
 */
#include "platform/gl/GlImage.h"

#include <cerrno>
#include <cstring>

#include "platform/gl/Gl.h"

// The one place stb_image_write's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FAILURE_MESSAGES
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace wb {

GlImage GlImage::ReadFramebuffer(int width, int height) {
  GlImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  std::vector<Rgba> bottomUp(size_t(width) * size_t(height));
  // Rows must arrive without padding to fit bottomUp exactly; an alignment of 8 would pad rows of
  // odd width.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  const size_t row = size_t(width);
  // GL returns the bottom row first, so rows are flipped: with height 3, row 0 goes to row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.pixels[size_t(height - 1 - y) * row], &bottomUp[size_t(y) * row], row * sizeof(Rgba));
  return image;
}

bool GlImage::WritePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "no picture to write";
    return false;
  }
  // The window's alpha says nothing about the picture; a screenshot is opaque.
  std::vector<Rgba> opaque = pixels;
  for (Rgba& p : opaque) p.a = 255;
  // Cleared so that an error left by an earlier call is not reported as the cause here.
  errno = 0;
  // The 4 is bytes per pixel, and width * 4 is the distance between rows.
  if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
    if (error) *error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace wb
