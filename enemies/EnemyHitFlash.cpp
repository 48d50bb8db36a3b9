/*
 * Tints an enemy's body on a hit and fades it back with a tween that drives Apply from level 1 to
 * 0.
 */
#include "enemies/EnemyHitFlash.h"

#include "player/ArrowInfo.h"
#include "platform/Tween.h"

namespace wb {

void EnemyHitFlash::On(GameObject& enemy) {
  EnemyHitFlash* flash = enemy.GetComponent<EnemyHitFlash>();
  if (!flash) flash = &enemy.AddComponent<EnemyHitFlash>();
  flash->Flash();
}

void EnemyHitFlash::TakeParts() {
  taken_ = true;
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
    if (r->GetComponentInParent<ArrowInfo>()) continue;  // a stuck arrow is not the body
    parts_.push_back({r, r->material.emission});
  }
}

void EnemyHitFlash::Apply(float level) {
  level_ = level;
  for (Part& p : parts_)
    if (MeshRenderer* r = p.renderer) r->material.emission = Color::Lerp(p.rest, kTint, level);
}

void EnemyHitFlash::Flash() {
  // Resting colours are recorded once, before any tint, so a hit in mid-fade cannot store a
  // half-lit emission as the one to return to.
  if (!taken_) TakeParts();
  Tweens::Kill(this);
  Apply(1);
  Ref<EnemyHitFlash> self = this;
  Tweens::Value(1, 0, kSeconds, [self](float v) {
    if (self) self->Apply(v);
  })
      .SetEase(Ease::OutQuad)
      .SetTarget(this);
}

}  // namespace wb
