#pragma once
// EffectLooks: the game's particle looks (explosion, blood, sparks, coins, ...), registered with
// the engine's look bank (ParticleLooks) by these names. Content adds its effects through Add,
// which registers the looks first if nobody has yet, so a template built before the game starts
// (tests, benches) still gets them. Register replaces what was there and may be called again.

namespace wb {

class GameObject;
class ParticleSystem;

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
  // A ParticleSystem on `on` in that look; registers the looks on first use.
  static ParticleSystem& Add(GameObject& on, const char* look);
};

}  // namespace wb
