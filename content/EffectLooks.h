#pragma once
// EffectLooks: the game's particle looks (explosion, blood, sparks, coins, ...), registered with
// the engine's look bank by name. Content asks for them by these names, e.g.
// AddComponent<ParticleSystem>(EffectLooks::kBlood). Register replaces what was there and may be
// called again.

namespace wb {

class EffectLooks {
 public:
  static constexpr const char* kExplosion = "Explosion";      // a fiery one-shot ball
  static constexpr const char* kBlood = "Blood";              // falling droplets
  static constexpr const char* kSparks = "Sparks";            // glowing streaks
  static constexpr const char* kCoins = "Coins";              // spinning coins thrown up
  static constexpr const char* kWaterSplash = "WaterSplash";  // a fading spray of drops
  static constexpr const char* kConfetti = "Confetti";        // many-coloured pieces
  static constexpr const char* kSmoke = "Smoke";              // a rising, growing stream
  static constexpr const char* kFire = "Fire";                // a glowing, shrinking stream
  static constexpr const char* kPoison = "Poison";            // a green cloud stream
  static constexpr const char* kLightning = "Lightning";      // fast crackling streaks
  static constexpr const char* kDust = "Dust";                // a brown one-shot puff

  static void Register();
};

}  // namespace wb
