#pragma once
// IndicatorBuilder: the off-screen markers of the gameplay scene: their canvas, under the
// dialogues and over the play screen, and the two marker templates (enemy, treasure box).

namespace wb {

class OffScreenIndicator;

class IndicatorBuilder {
 public:
  static OffScreenIndicator& Build();
};

}  // namespace wb
