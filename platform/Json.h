#pragma once
// JSON for plain records and data files, on nlohmann-json. nlohmann is header-only, so its
// document type is exposed as-is (wb::Json) for reading level files; records go through
// JsonUtility.
//
//   struct LevelOrder { std::vector<int> order; };
//   WB_JSON_RECORD(LevelOrder, order)           // namespace scope, in the record's namespace
//   JsonUtility::ToJson(LevelOrder{{2, 0, 1}})  // {"order":[2,0,1]}
//
// Reading never throws. Malformed text, a value of the wrong kind (a string or 2.5 where an int
// belongs, an int out of range) or a record that is not an object gives false with a reason that
// names the place ("waves[1].count: expected an integer, got string"), and the target is left as
// it was. Fields the text lacks keep their defaults (FromJson) or current values
// (FromJsonOverwrite); members the record does not know are ignored. Arrays are replaced whole.
// Objects are written with their members in name order.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace wb {

using Json = nlohmann::json;

// Declares to_json/from_json for a record's listed fields; up to 63 fields. Either may go unused
// (a record only read, or declared in an anonymous namespace).
#define WB_JSON_RECORD(Type, ...)                                                                    \
  [[maybe_unused]] inline void to_json(::wb::Json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
    nlohmann_json_j = ::wb::Json::object();                                                          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                         \
  }                                                                                                  \
  [[maybe_unused]] inline void from_json(const ::wb::Json& nlohmann_json_j, Type& nlohmann_json_t) { \
    ::wb::json_detail::RequireObject(nlohmann_json_j);                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WB_JSON_READ_FIELD, __VA_ARGS__))                       \
  }
#define WB_JSON_READ_FIELD(field) ::wb::json_detail::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field);

class JsonUtility {
 public:
  template <class T> static std::string ToJson(const T& value);  // compact: no white space
  template <class T> static bool FromJson(std::string_view text, T& out, std::string* reason = nullptr);
  template <class T> static bool FromJsonOverwrite(std::string_view text, T& inOut, std::string* reason = nullptr);
  template <class T> static bool FromDocument(const Json& doc, T& out, std::string* reason = nullptr);  // missing fields: defaults

  static constexpr size_t kMaxDepth = 64;                // arrays and objects nested deeper are refused at parse time
  static constexpr size_t kMaxFileBytes = 16u << 20;     // ParseFile refuses larger files
  static bool Parse(std::string_view text, Json& out, std::string* reason = nullptr);       // any document
  static bool ParseFile(const std::string& path, Json& out, std::string* reason = nullptr);  // reason names the file
  static std::string Dump(const Json& doc);  // compact; bad UTF-8 becomes U+FFFD rather than an error

 private:
  template <class T> static bool Convert(const Json& doc, T& inOut, std::string* reason);
};

// ---- implementation ---------------------------------------------------------------------------
namespace json_detail {

// Thrown while reading a record and caught in JsonUtility; path grows as it unwinds.
struct FieldError {
  std::string path, what;
};

std::string Describe(const std::exception& e);  // nlohmann's text without its "[json.exception...]" tag
void Prefix(FieldError& e, const std::string& segment);  // "count" + "[2]" -> "count[2]", + "x" -> "count.x"
void RequireObject(const Json& j);
std::string Shown(const Json& j);  // a bad value for a message: short, escaped, never the whole of it

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void ReadValue(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw FieldError{"", std::string("expected a boolean, got ") + j.type_name()};
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) throw FieldError{"", std::string("expected an integer, got ") + j.type_name()};
    bool fits;
    if (j.is_number_unsigned()) {
      fits = j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
    } else {
      int64_t v = j.get<int64_t>();
      fits = v >= int64_t(std::numeric_limits<T>::min()) && (v < 0 || uint64_t(v) <= uint64_t(std::numeric_limits<T>::max()));
    }
    if (!fits) throw FieldError{"", "integer " + j.dump() + " out of range"};
    out = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw FieldError{"", std::string("expected a number, got ") + j.type_name()};
    T v = j.get<T>();
    if (!std::isfinite(v)) throw FieldError{"", "number out of range"};  // 1e39 is infinite as a float
    out = v;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw FieldError{"", std::string("expected an array, got ") + j.type_name()};
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type item{};
      try {
        ReadValue(j[i], item);
      } catch (FieldError& e) {
        Prefix(e, "[" + std::to_string(i) + "]");
        throw;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else {
    try {
      j.get_to(out);  // records (their from_json reads into the current value), strings, enums
    } catch (const Json::exception& e) {
      throw FieldError{"", Describe(e)};
    }
  }
}

template <class T>
void ReadField(const Json& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  try {
    ReadValue(*it, field);
  } catch (FieldError& e) {
    Prefix(e, name);
    throw;
  }
}

}  // namespace json_detail

template <class T>
std::string JsonUtility::ToJson(const T& value) {
  return Dump(Json(value));
}

template <class T>
bool JsonUtility::Convert(const Json& doc, T& inOut, std::string* reason) {
  try {
    T result = inOut;
    json_detail::ReadValue(doc, result);
    inOut = std::move(result);
    return true;
  } catch (const json_detail::FieldError& e) {
    if (reason) *reason = e.path.empty() ? e.what : e.path + ": " + e.what;
  } catch (const std::exception& e) {
    if (reason) *reason = json_detail::Describe(e);
  }
  return false;
}

template <class T>
bool JsonUtility::FromDocument(const Json& doc, T& out, std::string* reason) {
  T fresh{};
  if (!Convert(doc, fresh, reason)) return false;
  out = std::move(fresh);
  return true;
}

template <class T>
bool JsonUtility::FromJson(std::string_view text, T& out, std::string* reason) {
  Json doc;
  return Parse(text, doc, reason) && FromDocument(doc, out, reason);
}

template <class T>
bool JsonUtility::FromJsonOverwrite(std::string_view text, T& inOut, std::string* reason) {
  Json doc;
  return Parse(text, doc, reason) && Convert(doc, inOut, reason);
}

}  // namespace wb
