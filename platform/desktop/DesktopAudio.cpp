/*
 * Readies the audio clips, then gives the runtime's audio service an SDL device and remembers
 * whether that device can be heard.
 */
#include "platform/desktop/DesktopAudio.h"

#include <memory>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/Runtime.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace wb {

DesktopAudio::DesktopAudio(Runtime& runtime) {
  AudioClips::Prepare();
  AudioService& audio = runtime.Service<AudioService>();
  audio.SetDevice(std::make_unique<SdlAudioDevice>());
  audible_ = audio.device().audible();
}

}  // namespace wb
