#include "app/AppScriptSink.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"

namespace wb {

AppScriptSink::AppScriptSink(Runtime& runtime, std::function<void(bool)> pause)
    : runtime_(runtime), pause_(std::move(pause)) {}

Vector2 AppScriptSink::ScreenCentre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

void AppScriptSink::NoInputYet() {
  if (warnedInput_) return;
  warnedInput_ = true;
  Log::Warning("script: pointer and key commands are ignored: this build has no input service yet");
}

void AppScriptSink::PointerDown(Vector2) { NoInputYet(); }
void AppScriptSink::PointerMove(Vector2) { NoInputYet(); }
void AppScriptSink::PointerUp() { NoInputYet(); }

std::string AppScriptSink::KeyDown(const std::string&) {
  NoInputYet();
  return "";
}

void AppScriptSink::KeyUp(const std::string&) {}

std::string AppScriptSink::Press(const std::string& elementName) {
  GameObject* element = GameObject::Find(elementName);
  if (!element) return "no active element named '" + elementName + "'";
  return "'" + elementName + "' cannot be pressed: this build has no interface buttons yet";
}

std::string AppScriptSink::Aim(Vector3 worldPoint) {
  if (!runtime_.Service<AutomationHooks>().Aim(worldPoint)) return "the game has no aim hook";
  return "";
}

void AppScriptSink::Video(VideoAnswer answer) {
  AdMediation& ads = runtime_.Service<AdMediation>();
  switch (answer) {
    case VideoAnswer::Watch: ads.AnswerVideo(true); break;
    case VideoAnswer::Close: ads.AnswerVideo(false); break;
    case VideoAnswer::Unavailable: ads.SetAdsAvailable(false); break;
    case VideoAnswer::Available: ads.SetAdsAvailable(true); break;
  }
}

void AppScriptSink::Network(bool on) { runtime_.Service<NetworkReachability>().SetReachable(on); }

void AppScriptSink::Quit() { runtime_.Quit(); }

}  // namespace wb
