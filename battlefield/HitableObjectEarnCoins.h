#pragma once
// HitableObjectEarnCoins: a coin target. The first player arrow that strikes it pays 2 to 10
// coins, 10 at the height of the bull's-eye (PerfectHitSpot) falling off to 2 at 0.39 or more
// above or below it; the target then bursts into coins and its pieces fall.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;

class HitableObjectEarnCoins : public Component {
  WB_COMPONENT(HitableObjectEarnCoins)
 public:
  Ref<Transform> PerfectHitSpot;     // the bull's-eye
  std::vector<Ref<Rigidbody>> rig;   // pieces released by the hit
  Ref<Collider> collider_;           // its trigger; solid after the hit
  Ref<AudioSource> AS;
  Ref<ParticleSystem> CoinParticle;
  Ref<MeshRenderer> Mesh_;           // hidden 1 s after the hit
  bool stop = false;
  float distance = 0;                // height of the last hit from the bull's-eye's
  Vector3 pos;
  int coins = 0;                     // paid by the last hit

  void OnTriggerEnter(Collider& other) override;
  void Hit(GameObject& arrowObject);
  // 10 at the bull's-eye's height, 2 from 0.39 away.
  static int CoinsFor(float heightFromSpot);

  Routine OnOffMesh(Ref<MeshRenderer> mesh, bool value, float time);
};

}  // namespace wb
