#include "platform/Json.h"

#include <fstream>
#include <sstream>

namespace wb {

namespace json_detail {

std::string Describe(const std::exception& e) {
  std::string text = e.what();
  if (text.rfind("[json.exception.", 0) == 0) {
    size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

void Prefix(FieldError& e, const std::string& segment) {
  const char* join = e.path.empty() || e.path[0] == '[' ? "" : ".";
  e.path = segment + join + e.path;
}

void RequireObject(const Json& j) {
  if (!j.is_object()) throw FieldError{"", std::string("expected an object, got ") + j.type_name()};
}

}  // namespace json_detail

bool JsonUtility::Parse(std::string_view text, Json& out, std::string* reason) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const std::exception& e) {
    if (reason) *reason = json_detail::Describe(e);
    return false;
  }
}

bool JsonUtility::ParseFile(const std::string& path, Json& out, std::string* reason) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    if (reason) *reason = path + ": cannot read the file";
    return false;
  }
  if (Parse(text.str(), out, reason)) return true;
  if (reason) *reason = path + ": " + *reason;
  return false;
}

std::string JsonUtility::Dump(const Json& doc) {
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace wb
