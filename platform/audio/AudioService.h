#pragma once
// AudioService: the process's sound, a global service (Runtime::Service). It keeps the playing
// voices, follows their sources each Render phase, mixes them into the output device and keeps
// a log of every sound started — clip, source, place, time, volume — which headless tests and
// automation read instead of listening. Without a device (headless) it uses NullAudioDevice and
// only moves voices along in time; the desktop backend passes its SDL device to SetDevice.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/FrameHook.h"
#include "platform/scene/Object.h"

namespace wb {

class Runtime;
class AudioSource;
class AudioListener;

struct AudioPlayRecord {
  std::string clip;    // clip name
  std::string source;  // name of the source's object; "" for a sound at a point
  Vector3 position;    // world, where it started
  float time = 0;      // Time::time() when it started
  int frame = 0;       // Time::frameCount() when it started
  float volume = 1;    // source volume times the one-shot scale
  bool muted = false;  // started on a muted source: not heard
  bool oneShot = false;
};

class AudioService final : public FrameHook {
 public:
  static constexpr int kSampleRate = 48000;     // device frames per second
  static constexpr int kMaxVoices = 64;         // the oldest voice makes room past this
  static constexpr int kMaxLogEntries = 4096;   // the oldest entries go first past this
  static constexpr float kLatencySeconds = 0.06f;  // sound kept queued ahead on a real device

  explicit AudioService(Runtime& runtime);
  ~AudioService() override;
  static AudioService& Get();  // the current Runtime's, made on first use

  // ---- output ----
  void SetDevice(std::unique_ptr<AudioDevice> device);  // opens it; one that fails to open is replaced by the null device
  AudioDevice& device() { return *device_; }
  float masterVolume = 1;                  // 0–1 over everything
  void SetPaused(bool paused) {  // all voices hold and the device goes quiet (the app is in the background)
    paused_ = paused;
    device_->SetPaused(paused);
  }
  bool paused() const { return paused_; }

  // ---- voices (AudioSource calls these) ----
  void Play(AudioSource& source);          // its clip from the start, replacing its previous clip
  void PlayOneShot(AudioSource& source, AudioClipRef clip, float volumeScale);
  void PlayAtPoint(AudioClipRef clip, Vector3 position, float volume);
  void Stop(const AudioSource& source);    // its clip and its one-shots
  void SetSourcePaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;  // any of its voices, not paused
  const AudioVoice* MainVoice(const AudioSource& source) const;  // null when its clip is not playing
  const std::vector<AudioVoice>& voices() const { return voices_; }

  // ---- listeners ----
  void AddListener(const AudioListener& listener);
  void RemoveListener(const AudioListener& listener);
  ListenerPose listener() const;  // the first live listener, else the main camera, else the origin

  // ---- what played ----
  const std::deque<AudioPlayRecord>& log() const { return log_; }
  int playCount() const { return playCount_; }  // every start so far, including ones dropped from the log
  int CountPlayed(std::string_view clip) const; // entries in the log with this clip name
  void ClearLog() { log_.clear(); }

  // Render: voices follow their sources, then the frame's sound is made (or skipped, headless).
  void OnPhase(FramePhase phase, float dt) override;

 private:
  AudioVoice& AddVoice(AudioVoice voice);
  AudioVoice VoiceFor(const AudioSource& source, AudioClipRef clip, bool oneShot, float volumeScale) const;
  void Record(const AudioVoice& voice, std::string source);
  void FollowSources();
  void Produce(float unscaledDt);

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioVoice> voices_;
  std::vector<ObjectId> listeners_;
  std::deque<AudioPlayRecord> log_;
  std::vector<float> mixBuffer_;
  std::unique_ptr<AudioLimiter> limiter_;  // made for the device's rate when one is set
  double carry_ = 0;  // device frames owed to voices, headless
  int playCount_ = 0;
  bool paused_ = false;
};

}  // namespace wb
