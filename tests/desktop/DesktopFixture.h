#pragma once
// One window for a whole test program (opening one per test would be slow), skipped when no
// display can be had; scripts/test gives the tests a virtual one. Pictures the tests take are
// kept under screenshots/ in the test's working directory, for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/Desktop.h"

namespace wb::testing_desktop {

inline std::unique_ptr<Desktop>& SharedDesktop() {
  static std::unique_ptr<Desktop> desktop;
  return desktop;
}

inline std::string& OpenError() {
  static std::string error;
  return error;
}

class DesktopTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 720, kHeight = 1280;

  static void SetUpTestSuite() {
    if (SharedDesktop()) return;
    DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.title = "Wardlebow tests";
    SharedDesktop() = Desktop::Open(o, &OpenError());
  }

  void SetUp() override {
    if (!SharedDesktop()) GTEST_SKIP() << "no display for the desktop tests: " << OpenError();
    if (desktop().width() != kWidth || desktop().height() != kHeight)
      GTEST_SKIP() << "the display gave a " << desktop().width() << "x" << desktop().height() << " window";
  }

  Desktop& desktop() { return *SharedDesktop(); }

  // Saves the last frame as screenshots/<name>.png and returns the path.
  std::string Keep(const std::string& name) {
    std::filesystem::create_directories("screenshots");
    std::string path = "screenshots/" + name + ".png";
    std::string error;
    EXPECT_TRUE(desktop().SaveScreenshot(path, &error)) << error;
    return std::filesystem::absolute(path).string();
  }
};

}  // namespace wb::testing_desktop
