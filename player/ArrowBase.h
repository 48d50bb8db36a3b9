#pragma once
// ArrowBase: the root of every projectile class. A pooled projectile is brought back to a fresh
// state through ResetArrow before each reuse; ArrowInfo gives the base version.

#include "platform/Scene.h"

namespace wb {

class ArrowBase : public Component {
 public:
  virtual void ResetArrow() = 0;
};

}  // namespace wb
