#pragma once
// AppScriptSink: where the app's --script commands land: pointer and keys to the scripted input
// source, presses to the named interface element, videos and the network to the local services,
// aiming to the game's aim hook, pause and quit to the app.

#include <functional>
#include <string>

#include "platform/Automation.h"

namespace wb {

class Runtime;

class AppScriptSink : public ScriptSink {
 public:
  AppScriptSink(Runtime& runtime, std::function<void(bool)> pause);

  Vector2 ScreenCentre() override;
  void PointerDown(Vector2 screen) override;
  void PointerMove(Vector2 delta) override;
  void PointerUp() override;
  std::string Press(const std::string& elementName) override;
  std::string KeyDown(const std::string& keyName) override;
  void KeyUp(const std::string& keyName) override;
  std::string Aim(Vector3 worldPoint) override;
  void Video(VideoAnswer answer) override;
  void Network(bool on) override;
  void Pause(bool paused) override { pause_(paused); }
  void Quit() override;

 private:

  Runtime& runtime_;
  std::function<void(bool)> pause_;
};

}  // namespace wb
