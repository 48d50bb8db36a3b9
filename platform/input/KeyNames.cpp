/*
 * Builds one fixed table of key names and a reverse map from it; a code is a name's index in the
 * table. Both are made on first use and never change, so the map's keys can be views into the
 * table's strings.
 */
#include "platform/input/KeyNames.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wb {
namespace {

const std::vector<std::string>& Names() {
  // Order sets the codes: "a" is 0, "0" is 26, "space" is 36 and "f1" is 57, so an insertion
  // shifts each later code.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
    for (const char* s : {"space", "escape", "return", "enter", "backspace", "tab", "delete", "up", "down", "left",
                          "right", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
                          "home", "end", "page up", "page down"})
      n.emplace_back(s);
    for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
    return n;
  }();
  return names;
}

const std::unordered_map<std::string_view, int>& Codes() {
  static const std::unordered_map<std::string_view, int> codes = [] {
    std::unordered_map<std::string_view, int> m;
    const auto& n = Names();
    for (size_t i = 0; i < n.size(); ++i) m.emplace(n[i], int(i));
    return m;
  }();
  return codes;
}

}  // namespace

int KeyNames::Code(std::string_view name) {
  auto it = Codes().find(name);
  return it == Codes().end() ? -1 : it->second;
}

std::string_view KeyNames::Name(int code) {
  return code >= 0 && code < count() ? std::string_view(Names()[size_t(code)]) : std::string_view();
}

int KeyNames::count() { return int(Names().size()); }

}  // namespace wb
