#pragma once
// HeadlessFrontEnd: no window and no drawing; fixed-length frames. Paced to real time when the
// player asked for the game but this build has no window, as fast as it goes with --headless.

#include <chrono>

#include "app/FrontEnd.h"

namespace wb {

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(bool realTime);  // draws nothing, so it takes no screenshot
  bool PumpEvents(Runtime&) override { return true; }
  void RunFrame(Runtime& runtime) override;
  void Present(Runtime&) override {}
  bool Finish(Runtime&) override { return true; }
  double NextFrameSeconds(Runtime& runtime) override;

 private:
  bool realTime_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace wb
