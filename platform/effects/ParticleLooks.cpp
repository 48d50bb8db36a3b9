/*
 * Keeps set-ups in one map by name; a name registered with an empty function counts as not found.
 */
#include "platform/effects/ParticleLooks.h"

#include <map>

namespace wb {

namespace {
std::map<std::string, ParticleLookSetup, std::less<>>& Bank() {
  // Built on first use, so registration works even during static initialisation.
  static std::map<std::string, ParticleLookSetup, std::less<>> bank;
  return bank;
}
}  // namespace

void ParticleLooks::Register(std::string name, ParticleLookSetup setup) { Bank()[std::move(name)] = std::move(setup); }

const ParticleLookSetup* ParticleLooks::Find(std::string_view name) {
  auto it = Bank().find(name);
  return it == Bank().end() || !it->second ? nullptr : &it->second;
}

}  // namespace wb
