/*
 * Answers questions about a frame whose pixels hold object numbers instead of colours. A pixel's
 * number minus one indexes objects, and the registry turns that id into a live object or nothing.
 * The two whole-image queries first build a table of matches by number, then scan the pixels
 * against it.
 */
#include "platform/gl/IdImage.h"

#include <algorithm>

#include "platform/Scene.h"

namespace wb {

namespace {
// Resolves every index once, so a count over a million pixels looks each object up once.
std::vector<int> Matches(const IdImage& image, const std::function<bool(const GameObject&)>& match) {
  // Slot 0 stays 0 for the background, so pixel numbers index the table directly; objects that no
  // longer resolve stay 0 too.
  std::vector<int> hit(image.objects.size() + 1, 0);
  for (size_t i = 0; i < image.objects.size(); ++i)
    if (auto* go = dynamic_cast<GameObject*>(ObjectRegistry::Find(image.objects[i]))) hit[i + 1] = match(*go) ? 1 : 0;
  return hit;
}
}  // namespace

GameObject* IdImage::ObjectAt(int x, int yFromTop) const {
  if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return nullptr;
  uint32_t id = pixels[size_t(yFromTop) * size_t(width) + size_t(x)];
  if (id == 0 || id > objects.size()) return nullptr;
  return dynamic_cast<GameObject*>(ObjectRegistry::Find(objects[id - 1]));
}

int IdImage::CountPixels(const std::function<bool(const GameObject&)>& match) const {
  std::vector<int> hit = Matches(*this, match);
  int count = 0;
  for (uint32_t id : pixels)
    if (id < hit.size()) count += hit[id];
  return count;
}

Rect IdImage::BoundsOf(const std::function<bool(const GameObject&)>& match) const {
  std::vector<int> hit = Matches(*this, match);
  // Starts as an inside-out box, so x1 stays -1 when nothing matches. With height 100 and matches
  // in rows 10 to 19, the result has y = 100 - 1 - 19 = 80 and height 10.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t id = pixels[size_t(y) * size_t(width) + size_t(x)];
      if (id >= hit.size() || !hit[id]) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  if (x1 < 0) return {};
  // Rows counted from the top become y from the bottom.
  return {float(x0), float(height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

bool IdImage::UnderObject(const GameObject& object, const std::function<bool(const GameObject&)>& match) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (match(t->gameObject())) return true;
  return false;
}

}  // namespace wb
