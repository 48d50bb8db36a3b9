/*
 * Forwards each call to the audio service, which holds the voices. Starting a sound goes through
 * Get and may create the service; stopping, pausing and queries use Existing, and without a
 * service they do nothing or report silence. Enabling and disabling the component drive Play and
 * Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/scene/Runtime.h"

namespace wb {

namespace {
AudioService* Existing() { return Runtime::HasCurrent() ? Runtime::Current().FindService<AudioService>() : nullptr; }
}  // namespace

void AudioSource::Play() {
  if (clip && isActiveAndEnabled()) AudioService::Get().Play(*this);
}

void AudioSource::Stop() {
  if (AudioService* a = Existing()) a->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioService* a = Existing()) a->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioService* a = Existing()) a->SetSourcePaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (oneShot && isActiveAndEnabled()) AudioService::Get().PlayOneShot(*this, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
  AudioService* a = Existing();
  return a && a->IsPlaying(*this);
}

float AudioSource::time() const {
  AudioService* a = Existing();
  const AudioVoice* v = a ? a->MainVoice(*this) : nullptr;
  // The cursor counts clip samples, so the clip's own rate gives seconds: 22050 at 44100 Hz is
  // 0.5.
  return v ? float(v->cursor / double(v->clip->frequency())) : 0.0f;
}

void AudioSource::PlayClipAtPoint(AudioClipRef clip, Vector3 position, float volume) {
  AudioService::Get().PlayAtPoint(std::move(clip), position, volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace wb
