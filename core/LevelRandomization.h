#pragma once
// The stored order of a level list: for each playable position, the catalogue index (0-based, as
// authored) of the template that stands there. Kept as compact JSON, e.g. {"order":[2,0,1]}.

#include <vector>

#include "platform/JsonFwd.h"

namespace wb {

struct LevelRandomization {
  std::vector<int> order;
};
void to_json(Json& j, const LevelRandomization& r);
void from_json(const Json& j, LevelRandomization& r);

}  // namespace wb
