#include <gtest/gtest.h>

#include "platform/Screen.h"

namespace wb {
namespace {

struct ScreenTest : ::testing::Test {
  void TearDown() override { Screen::ResetToDefaults(); }
};

TEST_F(ScreenTest, HeadlessIsAPortraitPhoneAndTheBackendCanResizeIt) {
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));  // a full safe area follows the size
  Screen::SetSafeArea({0, 60, 1080, 1800});
  Screen::SetSize(1080, 1700);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 1080, 1640));  // a real inset is kept, clipped
  Screen::SetSize(0, -3);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  const Rect safe = Screen::safeArea();
  Screen::SetDpi(-1);
  Screen::SetSafeArea({NAN, 0, 1, 1});
  EXPECT_EQ(Screen::dpi(), Screen::kDefaultDpi);
  EXPECT_EQ(Screen::safeArea(), safe);
}

}  // namespace
}  // namespace wb
