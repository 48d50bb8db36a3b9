#include "content/LevelStripHighlight.h"

#include <string_view>

#include "platform/Ui.h"

namespace wb {

namespace {
bool Played(const Image& stop) {
  const std::string_view name = stop.sprite.name;
  constexpr std::string_view done = "_done";
  return name.size() >= done.size() && name.substr(name.size() - done.size()) == done;
}
}  // namespace

void LevelStripHighlight::LateUpdate() {
  bool found = false;
  for (size_t i = 0; i < stops.size(); ++i) {
    Image* stop = stops[i].get();
    if (!stop) continue;
    const bool current = !found && stop->gameObject().activeSelf() && stop->sprite && !Played(*stop) &&
                         stop->sprite.name != "stop_bonus";
    found = found || current;
    // Stops past the end of the level list get no picture: they stay empty, not white boxes.
    stop->color.a = stop->sprite ? 1.0f : 0.0f;
    const float s = current ? currentScale : 1;
    stop->transform().SetLocalScale({s, s, 1});
    if (i < marks.size() && marks[i]) marks[i]->SetActive(current);
  }
}

}  // namespace wb
