/*
 * Holds the playing voices and turns them into sound once per Render phase. The play calls append
 * a voice and a log entry; OnPhase then copies the sources' current settings into their voices,
 * produces the frame's audio and erases what has finished. Sources and listeners are kept as ids
 * and looked up when needed, so a lookup that finds nothing has to be handled. Voices live by
 * value in one vector, so a pointer or reference to one holds only until voices are next added or
 * erased.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/effects/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace wb {

namespace {
AudioSource* SourceOf(ObjectId id) { return dynamic_cast<AudioSource*>(ObjectRegistry::Find(id)); }
}  // namespace

// Passing null makes SetDevice install the silent device, so device_ is set from the start.
AudioService::AudioService(Runtime&) { SetDevice(nullptr); }

AudioService::~AudioService() {
  if (device_) device_->Close();
}

AudioService& AudioService::Get() { return Runtime::Current().Service<AudioService>(); }

void AudioService::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (device_) device_->Close();
  limiter_.reset();  // the next mix makes one for the new device's rate
  device_ = std::move(device);
  if (device_ && !device_->Open(kSampleRate, 2)) {
    // No sound card is an ordinary machine, not a fault: say so and play silently.
    Log::Warning("no audio device could be opened; carrying on without sound");
    device_.reset();
  }
  if (!device_) {
    device_ = std::make_unique<NullAudioDevice>();
    device_->Open(kSampleRate, 2);
  }
  // The leftover fraction was counted at the previous device's rate.
  carry_ = 0;
}

// ---- voices ------------------------------------------------------------------------------------

AudioVoice AudioService::VoiceFor(const AudioSource& s, AudioClipRef clip, bool oneShot, float volumeScale) const {
  AudioVoice v;
  v.clip = std::move(clip);
  v.source = s.id();
  v.position = s.transform().position();
  // Negative and non-finite scales become 0. There is no upper limit here, because Gains clamps
  // the resulting volume to 1.
  v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  v.volume = s.volume * v.volumeScale;
  v.pitch = s.pitch;
  v.spatialBlend = s.spatialBlend;
  v.minDistance = s.minDistance;
  v.maxDistance = s.maxDistance;
  // A one-shot does not loop even on a looping source, and FollowSources leaves its flag alone
  // too.
  v.loop = !oneShot && s.loop;
  v.mute = s.mute;
  v.oneShot = oneShot;
  return v;
}

AudioVoice& AudioService::AddVoice(AudioVoice voice) {
  // Voices are only appended, so the front one is the oldest; it is dropped even if it loops.
  if (int(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(std::move(voice));
  return voices_.back();
}

void AudioService::Record(const AudioVoice& v, std::string source) {
  AudioPlayRecord r;
  r.clip = v.clip->name();
  r.source = std::move(source);
  r.position = v.position;
  r.time = Time::time();
  r.frame = Time::frameCount();
  r.volume = v.volume;
  r.muted = v.mute;
  r.oneShot = v.oneShot;
  // Trimming before the append keeps the log within its limit, while playCount_ goes on counting.
  if (int(log_.size()) >= kMaxLogEntries) log_.pop_front();
  log_.push_back(std::move(r));
  ++playCount_;
}

void AudioService::Play(AudioSource& s) {
  if (!s.clip) return;
  // Leaves a source at most one voice that is not a one-shot, which MainVoice relies on.
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == s.id() && !v.oneShot; });
  Record(AddVoice(VoiceFor(s, s.clip, false, 1)), std::string(s.name()));
}

void AudioService::PlayOneShot(AudioSource& s, AudioClipRef clip, float volumeScale) {
  if (!clip) return;
  Record(AddVoice(VoiceFor(s, std::move(clip), true, volumeScale)), std::string(s.name()));
}

void AudioService::PlayAtPoint(AudioClipRef clip, Vector3 position, float volume) {
  if (!clip) return;
  // The source id stays unset, so FollowSources skips this voice and its position and volume
  // remain as given.
  AudioVoice v;
  v.clip = std::move(clip);
  v.position = position;
  v.volume = Mathf::Clamp01(volume);
  v.spatialBlend = 1;
  v.oneShot = true;
  Record(AddVoice(std::move(v)), "");
}

void AudioService::Stop(const AudioSource& s) {
  std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == s.id(); });
}

void AudioService::SetSourcePaused(const AudioSource& s, bool paused) {
  // Reaches only the voices that exist now; one started later on the same source begins unpaused.
  for (AudioVoice& v : voices_)
    if (v.source == s.id()) v.paused = paused;
}

bool AudioService::IsPlaying(const AudioSource& s) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const AudioVoice& v) { return v.source == s.id() && !v.paused && !v.finished; });
}

const AudioVoice* AudioService::MainVoice(const AudioSource& s) const {
  for (const AudioVoice& v : voices_)
    if (v.source == s.id() && !v.oneShot && !v.finished) return &v;
  return nullptr;
}

int AudioService::CountPlayed(std::string_view clip) const {
  return int(std::count_if(log_.begin(), log_.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
}

// ---- listeners -----------------------------------------------------------------------------------

void AudioService::AddListener(const AudioListener& l) {
  if (std::find(listeners_.begin(), listeners_.end(), l.id()) == listeners_.end()) listeners_.push_back(l.id());
}

void AudioService::RemoveListener(const AudioListener& l) { std::erase(listeners_, l.id()); }

ListenerPose AudioService::listener() const {
  const Transform* t = nullptr;
  // The list is in order of joining, so the earliest active listener wins.
  for (ObjectId id : listeners_)
    if (auto* l = dynamic_cast<AudioListener*>(ObjectRegistry::Find(id)); l && l->isActiveAndEnabled()) {
      t = &l->transform();
      break;
    }
  if (!t)
    if (Camera* cam = Camera::main()) t = &cam->transform();
  return t ? ListenerPose{t->position(), t->right()} : ListenerPose{};
}

// ---- the frame's sound ---------------------------------------------------------------------------

void AudioService::FollowSources() {
  for (AudioVoice& v : voices_) {
    if (!v.source) continue;
    const AudioSource* s = SourceOf(v.source);
    if (!s || !s->isActiveAndEnabled()) {
      // Marked instead of erased because the loop is walking voices_; OnPhase erases it in the
      // same phase.
      v.finished = true;
      continue;
    }
    v.position = s->transform().position();
    // Worked out afresh from the stored scale, so a one-shot scaled by 0.5 follows a source going
    // from 1 to 0.4 down to 0.2.
    v.volume = s->volume * v.volumeScale;
    v.pitch = s->pitch;
    v.spatialBlend = s->spatialBlend;
    v.minDistance = s->minDistance;
    v.maxDistance = s->maxDistance;
    v.mute = s->mute;
    if (!v.oneShot) v.loop = s->loop;
  }
}

void AudioService::Produce(float unscaledDt) {
  const int rate = std::max(1, device_->sampleRate());
  if (!device_->audible()) {
    // The fraction carries over so silent voices do not drift: at 48000, a step of 0.0167 s owes
    // 801.6 frames, so 801 pass now and the next equal step passes 802.
    carry_ += double(std::max(0.0f, unscaledDt)) * rate;
    int frames = int(carry_);
    carry_ -= frames;
    for (AudioVoice& v : voices_) AudioMixer::Advance(v, frames, rate);
    return;
  }
  const int ahead = int(kLatencySeconds * float(rate));
  // Tops the queue up to the latency target: at 48000 that is 2880 frames, so with 2000 queued 880
  // are mixed, and a full queue needs none.
  int frames = std::clamp(ahead - device_->queuedFrames(), 0, ahead);
  if (frames == 0) return;
  mixBuffer_.resize(size_t(2 * frames));
  // Kept between buffers because it holds delayed frames and the current gain; a new one each time
  // would break the sound at every join.
  if (!limiter_) limiter_ = std::make_unique<AudioLimiter>(rate);
  AudioMixer::Mix(voices_, listener(), rate, masterVolume, mixBuffer_, frames, limiter_.get());
  device_->Queue(mixBuffer_);
}

void AudioService::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Render) return;
  FollowSources();
  // While paused, voices still follow their sources but their cursors stand still. Unscaled time
  // keeps silent playback independent of the game's time scale.
  if (!paused_) Produce(Time::unscaledDeltaTime());
  // Comes last because both FollowSources and Produce can finish voices.
  std::erase_if(voices_, [](const AudioVoice& v) { return v.finished || !v.clip; });
}

}  // namespace wb
