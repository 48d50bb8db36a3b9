#include "core/GameCurrencyHandler.h"

#include <algorithm>
#include <string>

#include "core/GameKeys.h"
#include "core/Guarded.h"
#include "interface/UIManager.h"

namespace wb {

void GameCurrencyHandler::Awake() {
  instance = this;
  if (GK) {
    CurrentCoins = 0;
    Coins = GK->GetCoins();
    Gems = GK->GetGems();
  }
  Update_.push_back([this] { UpdateUI(); });
}

void GameCurrencyHandler::Start() {
  UpdateUI();
  InvokeUpdate();
}

void GameCurrencyHandler::AddToCoins(int amount) {
  // In 64 bits and clamped, so a win at the top of the range cannot wrap to a negative balance.
  auto add = [amount](int balance) {
    return int(std::clamp<long long>(0LL + balance + amount, 0, GameKeys::kMaxBalance));
  };
  Coins = add(Coins);
  CurrentCoins = add(CurrentCoins);
}

void GameCurrencyHandler::SaveCoins() {
  if (GK) GK->SetCoins(Coins);
}

int GameCurrencyHandler::GetCoins() const { return GK ? GK->GetCoins() : 0; }

void GameCurrencyHandler::UpdateUI() {
  UIManager* ui = UIManager::instance;
  if (!ui) return;
  UIManager::SetText(ui->CoinText, std::to_string(Coins));
  UIManager::SetText(ui->GameplayCoinText, std::to_string(Coins));
}

void GameCurrencyHandler::InvokeUpdate() {
  // A copy: a callback may add another.
  std::vector<std::function<void()>> callbacks = Update_;
  for (auto& f : callbacks) Guarded("coin display refresh", [&] { if (f) f(); });
}

}  // namespace wb
