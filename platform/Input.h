#pragma once
// Input: the pointer, touches, the drag axes and keys. Each class has its own header under
// platform/input/.
//
//   Input          what game code reads this frame: GetMouseButton*, mousePosition, touches,
//                  GetAxis("Mouse X" / "Mouse Y"), ResetInputAxes, GetKey* by name
//   InputService   the global service that latches events once per frame (FramePhase::Input)
//   InputSource    the interface a window backend implements to feed events
//   ScriptedInput  a source driven by calls: headless scripts and tests
//   KeyNames       the key names GetKey accepts
//
// Screen points are pixels with the origin at the bottom-left corner and y up.

#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyNames.h"
#include "platform/input/ScriptedInput.h"
