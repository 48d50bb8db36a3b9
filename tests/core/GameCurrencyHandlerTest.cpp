/*
 * Exercises the coin wallet against an in-memory preference store. Load makes a wallet that reads
 * its balances from the store as it wakes, so a second Load plays the part of a scene reload. The
 * tests cover the lower limit of the balances, what is kept with and without a save, the labels on
 * screen and a wallet that lacks its GameKeys.
 */
#include <gtest/gtest.h>

#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "interface/UIManager.h"
#include "platform/Storage.h"
#include "platform/Ui.h"

using namespace wb;

namespace {
// The store has to be current before GameKeys and any wallet are created, and it is detached
// before the members are destroyed.
struct WalletTest : ::testing::Test {
  Runtime rt;
  PrefsStore store;
  GameKeys* keys = nullptr;
  WalletTest() {
    PrefsStore::SetCurrent(&store);
    keys = &GameObject::Create("GameKeys")->AddComponent<GameKeys>();
  }
  ~WalletTest() override { PrefsStore::SetCurrent(nullptr); }
  GameCurrencyHandler& Load() {
    GameCurrencyHandler w;
    w.GK = keys;
    GameObject* go = GameObject::Create("Wallet");
    go->SetActive(false);  // so GK is set before it wakes, as in the scene
    GameCurrencyHandler& wallet = go->AddComponent<GameCurrencyHandler>(w);
    go->SetActive(true);
    return wallet;
  }
};
}  // namespace

TEST_F(WalletTest, BalancesNeverGoBelowZeroEachOnItsOwn) {
  // Coins, CurrentCoins, amount -> Coins, CurrentCoins
  struct Case { int coins, current, amount, coinsAfter, currentAfter; };
  GameCurrencyHandler& wallet = Load();
  // Coins and CurrentCoins are clamped separately: with 10 and 1, adding -4 leaves 6 and turns -3
  // into 0.
  for (Case c : {Case{3, 2, -5, 0, 0}, Case{10, 1, -4, 6, 0}, Case{0, 0, 7, 7, 7}, Case{5, 5, 0, 5, 5}}) {
    wallet.Coins = c.coins;
    wallet.CurrentCoins = c.current;
    wallet.AddToCoins(c.amount);
    EXPECT_EQ(wallet.Coins, c.coinsAfter) << c.amount;
    EXPECT_EQ(wallet.CurrentCoins, c.currentAfter) << c.amount;
  }
}

TEST_F(WalletTest, EarningsReachTheStoreOnlyWhenSaved) {
  store.SetInt("Coins", 40);
  store.SetInt("Gems", 2);
  GameCurrencyHandler& wallet = Load();
  EXPECT_EQ(wallet.Coins, 40);
  EXPECT_EQ(wallet.Gems, 2);
  wallet.AddToCoins(15);
  EXPECT_EQ(wallet.GetCoins(), 40) << "the stored balance, without unsaved earnings";
  Destroy(&wallet.gameObject());  // a reload before a save
  rt.Frame();
  GameCurrencyHandler& again = Load();
  EXPECT_EQ(again.Coins, 40);
  // CurrentCoins is not stored, so a reloaded wallet starts it at zero even though Coins comes
  // back as 40.
  EXPECT_EQ(again.CurrentCoins, 0);
  again.AddToCoins(15);
  again.SaveCoins();
  EXPECT_EQ(store.GetInt("Coins"), 55);
}

TEST_F(WalletTest, TheBalanceIsShownOnTheFirstFrameAndAfterTheCoinsLand) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  UIManager& ui = GameObject::Create("UIManager", &canvas->transform())->AddComponent<UIManager>();
  ui.CoinText = &GameObject::Create("CoinText", &canvas->transform())->AddComponent<Text>();
  ui.GameplayCoinText = &GameObject::Create("GameplayCoinText", &canvas->transform())->AddComponent<Text>();
  store.SetInt("Coins", 12);
  GameCurrencyHandler& wallet = Load();
  // Waking loads the balance but does not write the label; that waits for the first frame.
  EXPECT_EQ(ui.CoinText->text, "");
  rt.Frame();
  EXPECT_EQ(ui.CoinText->text, "12");
  EXPECT_EQ(ui.GameplayCoinText->text, "12");
  wallet.AddToCoins(3);
  // No frame runs between this call and the check, so InvokeUpdate itself has to refresh the
  // label.
  wallet.InvokeUpdate();
  EXPECT_EQ(ui.CoinText->text, "15");
}

TEST_F(WalletTest, WithoutTheKeysTheBalancesStayAtZero) {
  store.SetInt("Coins", 99);
  // GK stays unset here, so the 99 in the store is never read.
  GameCurrencyHandler& wallet = GameObject::Create("Wallet")->AddComponent<GameCurrencyHandler>();
  EXPECT_EQ(wallet.Coins, 0);
  EXPECT_EQ(wallet.GetCoins(), 0);
}
