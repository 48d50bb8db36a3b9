#pragma once
// KeyNames: the key names that GetKey and friends accept, as small codes for the input state.
// Names are lower case: "a".."z", "0".."9", "space", "escape", "return", "enter", "backspace",
// "tab", "delete", "up", "down", "left", "right", "left shift", "right shift", "left ctrl",
// "right ctrl", "left alt", "right alt", "home", "end", "page up", "page down", "f1".."f12".

#include <string_view>

namespace wb {

class KeyNames {
 public:
  static int Code(std::string_view name);  // 0..count()-1, or -1 for a name that is not a key
  static std::string_view Name(int code);  // "" outside the range
  static int count();
};

}  // namespace wb
