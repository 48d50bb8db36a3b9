/*
 * Plays a chest's coin burst when its animation clip calls for it, matching the event name against
 * a table of methods.
 */
#include "battlefield/TreasureOpenEffect.h"

#include "platform/Effects.h"

namespace wb {

bool TreasureOpenEffect::OnAnimationEvent(std::string_view functionName, const AnimationEventArgs& args) {
  static const AnimationEventMethod<TreasureOpenEffect> kEvents[] = {{"PlayOpenEffect", &TreasureOpenEffect::PlayOpenEffect}};
  return DispatchAnimationEvent(*this, functionName, args, kEvents);
}

void TreasureOpenEffect::PlayOpenEffect() {
  ParticleSystem* burst = CoinBurst;
  if (!burst) return;
  // Activated first, since a particle system on an inactive object doesn't play.
  burst->gameObject().SetActive(true);
  burst->Play();
}

}  // namespace wb
