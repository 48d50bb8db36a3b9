/*
 * A static front over the current InputService: it turns names into key codes or axes and reads
 * the state latched for the frame. It keeps no input state of its own; the one thing it remembers
 * is which wrong names were logged.
 */
#include "platform/input/Input.h"

#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/input/KeyNames.h"

namespace wb {
namespace {

// Per-frame code asks the same wrong name every frame: say it once.
void ReportOnce(const char* what, std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  // The kind is part of the key, so a name wrong both as a key and as an axis is logged once for
  // each.
  std::string key = std::string(what) + ":" + std::string(name);
  if (reported.insert(key).second) Log::Error(std::string("Input: '") + std::string(name) + "' is not " + what);
}

int KeyCode(std::string_view name) {
  // A negative code is passed on after logging; InputService's Flag answers false for it.
  int code = KeyNames::Code(name);
  if (code < 0) ReportOnce("a key name", name);
  return code;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && InputService::Get().worldDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && InputService::Get().worldHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputService::Get().worldUp(); }
Vector2 Input::mousePosition() { return InputService::Get().pointer().position; }

int Input::touchCount() { return int(InputService::Get().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& t = InputService::Get().touches();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : Touch{};
}

float Input::GetAxis(std::string_view name) {
  const Vector2 a = InputService::Get().axes();
  if (name == "Mouse X") return a.x;
  if (name == "Mouse Y") return a.y;
  ReportOnce("an axis name", name);
  return 0;
}

float Input::GetAxisRaw(std::string_view name) { return GetAxis(name); }

void Input::ResetInputAxes() { InputService::Get().ResetAxes(); }

bool Input::GetKey(std::string_view name) { return InputService::Get().key(KeyCode(name)); }
bool Input::GetKeyDown(std::string_view name) { return InputService::Get().keyDown(KeyCode(name)); }
bool Input::GetKeyUp(std::string_view name) { return InputService::Get().keyUp(KeyCode(name)); }
// Asks KeyNames directly, so testing a name logs nothing.
bool Input::IsKeyName(std::string_view name) { return KeyNames::Code(name) >= 0; }

}  // namespace wb
