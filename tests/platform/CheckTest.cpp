// The engine's own checks: a failed one stops a debug build and, in a release build, logs once
// per place and returns the given value.

#include <gtest/gtest.h>

#include "fixtures/LogWatch.h"
#include "platform/Check.h"

using namespace wb;

namespace {
int Half(int n) {
  WB_CHECK(n % 2 == 0, -1);
  return n / 2;
}
}  // namespace

TEST(CheckTest, AFailedCheckStopsADebugBuildAndReturnsInARelease) {
#ifdef NDEBUG
  test::LogWatch log;
  log.Expect("check failed: n % 2 == 0");
  EXPECT_EQ(Half(3), -1);
  EXPECT_EQ(Half(5), -1);
  EXPECT_EQ(Half(4), 2);
  EXPECT_EQ(test::LogWatch::Count("check failed"), 1) << "once per place";
#else
  EXPECT_DEATH(Half(3), "check failed: n % 2 == 0");
  EXPECT_EQ(Half(4), 2);
#endif
}
