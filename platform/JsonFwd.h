#pragma once
// The JSON value type, only declared: for headers that name it in a declaration. Whoever builds or
// reads a value includes platform/Json.h; the full library is heavy to compile.

#include <nlohmann/json_fwd.hpp>

namespace wb {

using Json = nlohmann::json;

}  // namespace wb
