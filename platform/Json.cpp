#include "platform/Json.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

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

std::string Shown(const Json& j) {
  if (j.is_array()) return "an array of " + std::to_string(j.size());
  if (j.is_object()) return "an object of " + std::to_string(j.size()) + " members";
  return Log::Excerpt(JsonUtility::Dump(j));
}

void RequireObject(const Json& j) {
  if (!j.is_object()) throw FieldError{"", std::string("expected an object, got ") + j.type_name()};
}

}  // namespace json_detail

namespace {

// Builds the document like nlohmann's own parser, but refuses nesting past kMaxDepth (deep
// documents are walked recursively later, by dump() and by the readers, and would overflow the
// stack) and keeps the place it reached, so a fault names its field ("props[3].scale").
class BoundedSax {
 public:
  explicit BoundedSax(Json& root) : dom_(root, false) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value(dom_.number_float(v, s)); }
  bool string(Json::string_t& v) { return Value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(Json::string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    Fail(json_detail::Describe(e));
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array;
    size_t index = 0;
    std::string key;
  };

  bool Value(bool ok) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return ok;
  }
  bool Open(bool array) {
    if (frames_.size() >= JsonUtility::kMaxDepth) {
      Fail("nested deeper than " + std::to_string(JsonUtility::kMaxDepth) + " levels");
      return false;
    }
    frames_.push_back(Frame{array, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value(true);
  }
  void Fail(const std::string& what) {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array) path += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty() || !path.empty()) path += (path.empty() ? "" : ".") + Log::Excerpt(f.key, 40);
    }
    // nlohmann quotes the token it stopped at, which may be a whole megabyte of string.
    // Each key is cut, and so is the whole path: a document may nest 64 long keys.
    error_ = (path.empty() ? "" : Log::Excerpt(path, 120) + ": ") + Log::Excerpt(what, 160);
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

bool JsonUtility::Parse(std::string_view text, Json& out, std::string* reason) {
  Json doc;
  BoundedSax sax(doc);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const std::exception& e) {  // out of memory, or a fault the SAX interface did not report
    if (reason) *reason = Log::Excerpt(json_detail::Describe(e), 160);
    return false;
  }
  if (!ok) {
    if (reason) *reason = sax.error().empty() ? "malformed JSON" : sax.error();
    return false;
  }
  out = std::move(doc);
  return true;
}

bool JsonUtility::ParseFile(const std::string& path, Json& out, std::string* reason) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) {
    if (reason) *reason = path + ": " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " a data file may have";
    return false;
  }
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
