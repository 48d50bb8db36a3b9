/*
 * Kick finds or adds the component on the camera and Begin loads the timer, the reach and two
 * random phases. Update then counts the time down and writes two sine sways, scaled by strength(),
 * into shakeAngles. Once the time is spent, or on disable, the angles go back to zero.
 */
#include "player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

namespace {
constexpr float kRadPerSecond[2] = {90, 71};  // pitch and yaw, about 14 and 11 sways a second
}

void CameraShake::Kick(Camera& camera, float seconds, float degrees) {
  // Written as negated comparisons so that NaN is turned away along with zero and negatives.
  if (!(seconds > 0) || !(degrees > 0)) return;
  CameraShake* shake = camera.GetComponent<CameraShake>();
  if (!shake) shake = &camera.gameObject().AddComponent<CameraShake>();
  shake->Begin(seconds, degrees);
}

void CameraShake::Begin(float seconds, float degrees) {
  // strength() must be read before the timer is overwritten. A 2 degree shake at half time still
  // has 1 degree, so a new kick of 1.5 wins.
  degrees_ = std::max(strength(), degrees);
  seconds_ = left_ = seconds;
  t_ = 0;
  // The sway's phases are looks: the cosmetic stream, never the game's.
  Rng& rng = Random::Cosmetic();
  phase_[0] = rng.Range(0.0f, 6.2831853f);
  phase_[1] = rng.Range(0.0f, 6.2831853f);
}

float CameraShake::strength() const { return seconds_ > 0 ? degrees_ * std::max(0.0f, left_ / seconds_) : 0; }

void CameraShake::Update() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  if (left_ <= 0) {
    camera->shakeAngles = Vector3::zero();
    return;
  }
  float dt = Time::unscaledDeltaTime();
  t_ += dt;
  left_ = std::max(0.0f, left_ - dt);
  float a = strength();
  camera->shakeAngles = {a * std::sin(t_ * kRadPerSecond[0] + phase_[0]), a * std::sin(t_ * kRadPerSecond[1] + phase_[1]), 0};
}

void CameraShake::OnDisable() {
  left_ = 0;
  if (Camera* camera = GetComponent<Camera>()) camera->shakeAngles = Vector3::zero();
}

}  // namespace wb
