/*
 * Connects the game's content to the engine before any scene runs. RegisterGame fills the engine's
 * banks with scenes, sounds, looks and sprites, then installs callbacks that report or drive the
 * running game. Those callbacks look up the managers when they are called, not when they are
 * registered, because no manager exists yet at that point.
 */
#include "content/Game.h"

#include <optional>
#include <set>
#include <string>

#include "content/EffectLooks.h"
#include "content/GenericSounds.h"
#include "content/InterfaceSprites.h"
#include "content/LevelStateDump.h"
#include "content/Scenes.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameManager.h"
#include "platform/Automation.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "player/AutoPlayer.h"

namespace wb {

namespace {

using State = GameManager::GameState;
// The states the --until check recognises. A state left out of this list is answered as an unknown
// name.
constexpr State kStates[] = {State::MainMenu, State::GamePlay, State::GameOver, State::LevelComplete, State::Setting,
                             State::SkinSelection};

// Every interface object by name (the first of a name wins), with whether it shows and its text.
Json InterfaceState() {
  Json out = Json::object();
  // A depth-first walk with its own stack. Root canvases are popped from the back, so the last one
  // in the list is walked first, and its objects win when a name occurs on two canvases.
  std::vector<const Transform*> stack;
  for (Canvas* c : UiSystem::Get().canvases())
    if (c->isRootCanvas()) stack.push_back(&c->transform());
  std::set<const Transform*> seen;
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (!seen.insert(t).second) continue;
    const GameObject& go = t->gameObject();
    if (!out.contains(go.name)) {
      Json e{{"active", go.activeInHierarchy()}};
      if (const Text* text = go.GetComponent<Text>()) e["text"] = text->text;
      out[go.name] = e;
    }
    const auto& kids = t->children();
    // Pushed in reverse so that the first child is popped first; within a canvas, "first of a
    // name" then means first in hierarchy order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace

ProductInfo GameProduct() { return {"Wardlebow", "wardlebow", "https://wardlebow.example/privacy"}; }

std::string RegisterGame(Runtime& runtime) {
  Product::Set(GameProduct());  // already set by the program; tests start here
  Scenes::Register(runtime);
  GenericSounds::Register();
  EffectLooks::Register();
  InterfaceSprites::Register();
  SoundBanks::Register();
  RegisterLevelStateDump();

  // Before a gameplay scene there is no GameManager, and the section is a null value instead of a
  // state name.
  StateDump::Register("gamestate", [] {
    GameManager* gm = GameManager::instance;
    return gm ? Json(GameManager::StateName(gm->gamestate)) : Json();
  });
  StateDump::Register("ui", [] { return InterfaceState(); });
  EnemyTemplates::RegisterStateDump();
  StateDump::Register("wallet", [] {
    GameCurrencyHandler* w = GameCurrencyHandler::instance;
    return w ? Json{{"Coins", w->Coins}, {"CurrentCoins", w->CurrentCoins}} : Json();
  });

  // --until MainMenu, GamePlay, ...: the current game state; false before a gameplay scene runs.
  runtime.Service<AutomationHooks>().AddUntilCheck([](std::string_view name) -> std::optional<bool> {
    for (State s : kStates) {
      if (name != GameManager::StateName(s)) continue;
      GameManager* gm = GameManager::instance;
      return gm && gm->gamestate == s;
    }
    // An empty answer means "not a game state", which differs from false, "a game state, but not
    // the current one".
    return std::nullopt;
  });
  // Both an empty skill and an unrecognised one end up as the perfect player. The seed is
  // converted to unsigned, so -1 becomes 4294967295. The runtime is captured by reference and must
  // outlive the hook.
  runtime.Service<AutomationHooks>().SetAutoplay([&runtime](std::string_view skill, int seed) {
    runtime.Service<AutoPlayer>().Start(PlayerSkill::Named(skill.empty() ? "perfect" : skill).value_or(PlayerSkill::Perfect()),
                                         uint32_t(seed));
  });
  runtime.Service<AutomationHooks>().SetAim([&runtime](Vector3 point) { runtime.Service<AutoPlayer>().AimAt(point); });
  return Scenes::Startup;
}

}  // namespace wb
