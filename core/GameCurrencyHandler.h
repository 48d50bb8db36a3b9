#pragma once
// GameCurrencyHandler: the coin wallet of one gameplay load. Coins earned in play are added in
// memory (Coins, and CurrentCoins for this level) and reach the store only through SaveCoins;
// a reload before a save loses them. Shows the balance in the two coin texts.

#include <functional>
#include <vector>

#include "platform/Scene.h"

namespace wb {

class GameKeys;

class GameCurrencyHandler : public Component {
  WB_COMPONENT(GameCurrencyHandler)
 public:
  static inline Ref<GameCurrencyHandler> instance;

  int Coins = 0;         // the balance, never below 0
  int CurrentCoins = 0;  // earned in this level, never below 0
  int Gems = 0;
  std::vector<std::function<void()>> Update_;  // display refreshes; raised when the coin fly ends
  Ref<GameKeys> GK;

  void Awake() override;  // loads the balances (GameKeys must have woken first)
  void Start() override;  // shows the balance

  void AddToCoins(int amount);  // both clamped at 0 separately; nothing stored
  void SaveCoins();
  int GetCoins() const;         // the stored balance, without unsaved earnings
  void UpdateUI();
  void InvokeUpdate();          // runs every Update_ callback
};

}  // namespace wb
