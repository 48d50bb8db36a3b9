/*
 * Converts the stored level order to and from a JSON object under the single key "order".
 */
#include "core/LevelRandomization.h"

#include "platform/Json.h"

namespace wb {

void to_json(Json& j, const LevelRandomization& r) {
  j = Json::object();
  j["order"] = r.order;
}

void from_json(const Json& j, LevelRandomization& r) {
  json_detail::RequireObject(j);
  json_detail::ReadField(j, "order", r.order);
}

}  // namespace wb
