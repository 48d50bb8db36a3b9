// The renderer on an OpenGL ES 3.0 context, as the Android build has it: every shader builds
// with the ES version line and the battlefield draws as on desktop GL. Its own program, since
// a process has one kind of context at a time here.
#include <gtest/gtest.h>

#include "desktop/TestScene.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/desktop/Desktop.h"

namespace wb::testing_desktop {
namespace {

TEST(GlesRenderTest, TheBattlefieldDrawsOnAnEsContext) {
  DesktopOptions o;
  o.width = 360;
  o.height = 640;
  o.vsync = false;
  o.gles = true;
  std::string error;
  Log::ClearRecent();
  std::unique_ptr<Desktop> desktop = Desktop::Open(o, &error);
  if (!desktop && error.find("ES 3.0 context") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_TRUE(desktop) << error;
  Runtime rt;
  TestScene s = BuildTestScene(4, 4);
  Animate(rt, s, 3);
  desktop->DrawFrame(rt);
  IdImage ids = desktop->RenderIds(rt);
  EXPECT_GT(ids.CountPixels([](const GameObject& g) { return IdImage::UnderObject(g, [](const GameObject& o) { return o.name == "Gate"; }); }), 5000);
  EXPECT_GT(desktop->lastFrame().particles, 10);
  EXPECT_EQ(Log::ErrorCount(), 0) << Log::Recent();
}

}  // namespace
}  // namespace wb::testing_desktop
