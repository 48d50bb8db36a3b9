/*
 * Passes script commands on to the runtime's services, looking each service up at the moment of
 * the call, so the sink holds nothing but the runtime reference and the pause callback. The
 * runtime therefore has to outlive the sink. Commands that can be refused answer with a message,
 * and KeyDown and Aim return an empty string once the command was accepted.
 */
#include "app/AppScriptSink.h"

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace wb {

AppScriptSink::AppScriptSink(Runtime& runtime, std::function<void(bool)> pause)
    : runtime_(runtime), pause_(std::move(pause)) {}

// Worked out at each call, so it follows a change of screen size: 720x1280 gives (360, 640).
Vector2 AppScriptSink::ScreenCentre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

void AppScriptSink::PointerDown(Vector2 screen) { runtime_.Service<InputService>().script().PointerDown(screen); }
void AppScriptSink::PointerMove(Vector2 delta) { runtime_.Service<InputService>().script().PointerMoveBy(delta); }
void AppScriptSink::PointerUp() { runtime_.Service<InputService>().script().PointerUp(); }

std::string AppScriptSink::KeyDown(const std::string& keyName) {
  if (!runtime_.Service<InputService>().script().KeyDown(keyName)) return "'" + keyName + "' is not a key name";
  return "";
}

void AppScriptSink::KeyUp(const std::string& keyName) { runtime_.Service<InputService>().script().KeyUp(keyName); }

std::string AppScriptSink::Press(const std::string& elementName) { return runtime_.Service<UiSystem>().Press(elementName); }

std::string AppScriptSink::Aim(Vector3 worldPoint) {
  if (!runtime_.Service<AutomationHooks>().Aim(worldPoint)) return "the game has no aim hook";
  return "";
}

// Watch and Close differ only in the flag handed to AnswerVideo; the other two switch ad
// availability instead.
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
