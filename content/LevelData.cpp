#include "content/LevelData.h"

#include <cmath>

namespace wb {

namespace {
// Reads `count` numbers (or `count` - 1 with the last left as it is, for colours without alpha).
void ReadNumbers(const Json& j, float* out, size_t count, bool lastOptional, const char* shape) {
  bool sizeOk = j.is_array() && (j.size() == count || (lastOptional && j.size() == count - 1));
  if (!sizeOk) throw json_detail::FieldError{"", std::string("expected ") + shape + ", got " + json_detail::Shown(j)};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw json_detail::FieldError{"[" + std::to_string(i) + "]", "expected a number"};
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) throw json_detail::FieldError{"[" + std::to_string(i) + "]", "number out of range"};
  }
}
}  // namespace

void to_json(Json& j, const LevelVec3& v) { j = Json::array({v.x, v.y, v.z}); }
void from_json(const Json& j, LevelVec3& v) {
  float f[3] = {v.x, v.y, v.z};
  ReadNumbers(j, f, 3, false, "[x, y, z]");
  v = {f[0], f[1], f[2]};
}

void to_json(Json& j, const LevelPair& v) { j = Json::array({v.x, v.y}); }
void from_json(const Json& j, LevelPair& v) {
  float f[2] = {v.x, v.y};
  ReadNumbers(j, f, 2, false, "[a, b]");
  v = {f[0], f[1]};
}

void to_json(Json& j, const LevelColor& v) { j = Json::array({v.r, v.g, v.b, v.a}); }
void from_json(const Json& j, LevelColor& v) {
  float f[4] = {v.r, v.g, v.b, 1};
  ReadNumbers(j, f, 4, true, "[r, g, b] or [r, g, b, a]");
  v = {f[0], f[1], f[2], f[3]};
}

// A coin target is written as a record, and read as one or as a bare point.
void to_json(Json& j, const LevelCoinTarget& v) { j = Json{{"position", v.position}, {"rotation", v.rotation}}; }
void from_json(const Json& j, LevelCoinTarget& v) {
  if (j.is_array()) {
    from_json(j, v.position);
    return;
  }
  json_detail::RequireObject(j);
  json_detail::ReadField(j, "position", v.position);
  json_detail::ReadField(j, "rotation", v.rotation);
}

}  // namespace wb
