#pragma once
// GlImage: an RGBA8 picture read back from a framebuffer, rows top-down (the first row is the
// top of the screen, as image files store them). Screenshots and screenshot tests use it.

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct GlImage {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;  // width × height, row by row from the top

  bool empty() const { return pixels.empty(); }
  Rgba at(int x, int yFromTop) const { return pixels[size_t(yFromTop) * size_t(width) + size_t(x)]; }

  // The bound read framebuffer's colour, (0, 0)–(width, height) in GL's bottom-up pixels.
  static GlImage ReadFramebuffer(int width, int height);
  // PNG through stb_image_write. False (and *error says why) when the file cannot be written.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace wb
