#pragma once
// ParticleLooks: the process-wide bank of particle looks by name. A look is a set-up that
// configures a fresh ParticleSystem (its modules, sprite and blending); ParticleSystem::ApplyLook
// runs it. The bank starts empty: the game's content registers its looks. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace wb {

class ParticleSystem;
using ParticleLookSetup = std::function<void(ParticleSystem&)>;

class ParticleLooks {
 public:
  static void Register(std::string name, ParticleLookSetup setup);  // replaces any look of that name
  static const ParticleLookSetup* Find(std::string_view name);     // null when none has that name
};

}  // namespace wb
