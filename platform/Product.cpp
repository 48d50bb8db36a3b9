/*
 * Keeps one ProductInfo in a function-local static, built on first use and replaced by Set.
 */
#include "platform/Product.h"

#include <utility>

namespace wb {
namespace {
ProductInfo& Current() {
  static ProductInfo info;
  return info;
}
}  // namespace

void Product::Set(ProductInfo info) { Current() = std::move(info); }
const ProductInfo& Product::Get() { return Current(); }

}  // namespace wb
