#pragma once
// Product: what the engine is running, as the program names it once at start-up, before anything
// reads it: the name shown in window titles and messages, the folder name of its data (also the
// tag of its log lines) and its privacy page. The engine itself names no product; until the
// program sets one it calls itself "game".

#include <string>

namespace wb {

struct ProductInfo {
  std::string name = "Game";       // shown to the player
  std::string folder = "game";     // data folder, lock file and log tag; lower case, no spaces
  std::string privacyUrl;          // opened by the publisher's privacy button; "" opens nothing
};

class Product {
 public:
  static void Set(ProductInfo info);
  static const ProductInfo& Get();
};

}  // namespace wb
