/*
 * Joins the audio service's listener list on enable and leaves it on disable, if a service exists
 * then.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/scene/Runtime.h"

namespace wb {

void AudioListener::OnEnable() { AudioService::Get().AddListener(*this); }

void AudioListener::OnDisable() {
  if (auto* a = Runtime::Current().FindService<AudioService>()) a->RemoveListener(*this);
}

}  // namespace wb
