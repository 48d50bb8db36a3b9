/*
 * Runs the upgrade bar, where track n uses button n - 1. A press either starts the offered video
 * or pays coins; both ways end in the same purchase method, which changes the stored values and
 * then redraws the bar. In showrewardedvideoupgradeindex a track number marks the offer, 99 means
 * none chosen yet, -2 a video started and -1 a reward delivered. A track's stored unlock index is
 * 0 while locked, its slot while open and the negated slot at its cap. Awake restores slots before
 * Start chooses the offer and draws.
 */
#include "progression/UpgradesManager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/Guarded.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "player/ArrowSkinManager.h"
#include "player/LaunchArrow.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "services/AdsManager.h"

namespace wb {

namespace {

GameKeys* Keys() { return GameKeys::instance; }
UIManager* Ui() { return UIManager::instance; }

// Takes the button index, which is the track number minus 1. Outside the bar it gives null, and
// callers treat that as nothing to draw.
UIManager::UpgradeButtonsInfo* Info(int index) {
  UIManager* ui = Ui();
  if (!ui || index < 0 || size_t(index) >= ui->upgradesbtns.size()) return nullptr;
  return &ui->upgradesbtns[size_t(index)];
}

GameObject* ButtonObject(int index) {
  UIManager::UpgradeButtonsInfo* info = Info(index);
  return info && info->UpgradeButton ? &info->UpgradeButton->gameObject() : nullptr;
}

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Null while there is no current player. Purchases are stored all the same; only the refresh of
// the live bow is skipped.
PlayerController* Bow() {
  PlayerManager* pm = PlayerManager::instance;
  return pm ? pm->currentplayer.get() : nullptr;
}

// The arrow track's table: arrows per volley by entry (entries past the end use the last).
constexpr int kArrows[] = {10, 20, 40, 60, 20, 25, 30, 35, 2,  3,  4,  5,  25, 30,
                           35, 40, 20, 25, 30, 35, 23, 25, 30, 35, 25, 30, 35, 40};


}  // namespace

// A short pop of the pressed button, so a purchase is felt.
void UpgradesManager::Pop(int index) {
  GameObject* go = ButtonObject(index);
  if (!go || !go->activeInHierarchy()) return;
  Transform& t = go->transform();
  Tweens::Kill(&t, true);  // a pop still running ends first, so the rest size is the true one
  const Vector3 rest = t.localScale();
  // The button jumps to 112 percent of its rest size and eases back within a quarter of a second.
  t.SetLocalScale(rest * 1.12f);
  Tweens::Scale(&t, rest, 0.25f).SetEase(Ease::OutBack);
}

// ---- predicates ----

bool UpgradesManager::isArrowUpgradeMax() { return Keys() && Keys()->GetArrowsUpgradesCount() > MaxArrowCountUpgradeNumber; }
// The cap tests compare with one less than the cap: force and damage close at a count of 5, gate
// and shoot speed at 10. Without a store a track counts as neither capped nor affordable.
bool UpgradesManager::isArrowForceUpgradeMax() { return Keys() && Keys()->GetArrowsForceUpgradesCount() > 4; }
bool UpgradesManager::IsDamageUpgradeMax() { return Keys() && Keys()->GetArrowsDemageUpgradesCount() > 4; }
bool UpgradesManager::isGateUpgradeMax() { return Keys() && Keys()->GetGateUpgradesCount() > 9; }
bool UpgradesManager::BowShootSpeedUpgradeMax() { return Keys() && Keys()->GetBowShootSpeedUpgradesCount() > 9; }
bool UpgradesManager::ArrowUpgradePriceCheck(int coins) { return Keys() && coins >= Keys()->GetArrowsUpgradesPrice(); }
bool UpgradesManager::ArrowForceUpgradePriceCheck(int coins) { return Keys() && coins >= Keys()->GetArrowForceUpgradesPrice(); }
bool UpgradesManager::ArrowDamageUpgradePriceCheck(int coins) { return Keys() && coins >= Keys()->GetArrowDemageUpgradesPrice(); }
bool UpgradesManager::GateUpgradePriceCheck(int coins) { return Keys() && coins >= Keys()->GetGateUpgradesPrice(); }
bool UpgradesManager::BowShootSpeedPriceCheck(int coins) { return Keys() && coins >= Keys()->GetBowShootSpeedUpgradesPrice(); }

// The wallet's balance comes first; the stored balance stands in while no wallet exists.
int UpgradesManager::StoredCoins() {
  if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) return wallet->GetCoins();
  return Keys() ? Keys()->GetCoins() : 0;
}

void UpgradesManager::Pay(int price) {
  if (!Keys()) return;
  // The balance stops at 0: 100 coins less 30 leaves 70, while 20 less 30 leaves 0. Both the store
  // and the wallet get the result, so later reads agree whichever they use.
  const int balance = std::max(Keys()->GetCoins() - price, 0);
  Keys()->SetCoins(balance);
  if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) wallet->Coins = balance;
}

// ---- creation ----

void UpgradesManager::Awake() {
  instance = this;
  // 99 matches no track, yet it is above 0, which FreeUpgradeAvailitlityDecider requires before it
  // picks an offer.
  showrewardedvideoupgradeindex = 99;
  if (GameKeys* keys = Keys()) {
    // Puts gate and shoot speed back into their stored slots. Passing false means that nothing is
    // unlocked here and no dialogue opens.
    UnlockUpgrade(4, ButtonObject(3), false, keys->GetUnlockUpgradeIndex(4), nullptr);
    UnlockUpgrade(5, ButtonObject(4), false, keys->GetUnlockUpgradeIndex(5), nullptr);
  }
  UIManager* ui = Ui();
  if (HandTutorialPrefab && ui && ui->UpgradeParent) {
    // The hand is made hidden and ahead of Start, which may already want to show it.
    HandTutorial = Instantiate(*HandTutorialPrefab, &ui->UpgradeParent->transform());
    if (HandTutorial) {
      HandTutorial->transform().SetLocalScale(Vector3::one() * 0.3f);
      HandTutorial->SetActive(false);
    }
  }
}

void UpgradesManager::Start() {
  GameKeys* keys = Keys();
  if (!keys) return;
  // The offer is chosen before the redraw, because the redraw decides by it which button shows the
  // video look.
  if (keys->GetLevelNumber() > 2) FreeUpgradeAvailitlityDecider();
  UpdateUpgradeBtns(false);
  ShowHandTutorialOnAvailableUpgrade();
  const int count = keys->GetArrowsUpgradesCount();
  // The count is the number of entries bought, so the entry in force is one lower: a count of 5
  // means entry 4, which gives 20 arrows of kind 1. A count of 0 gives entry -1, the same starting
  // volley as a negative count.
  UpdateArrowCount(count < 0 ? count : count - 1);
  if (PlayerController* bow = Bow()) bow->RefreshArrowCount();
  // A bonus level's bow was set on the bow's own first frame; it must stay in force.
  if (PlayerManager* pm = PlayerManager::instance; pm && pm->bonusBow) pm->PlayerSettingForBonusLevel();
}

// ---- the arrow table ----

int UpgradesManager::ArrowsForEntry(int entry) {
  // Before the first purchase the volley depends on a remote value: 3 arrows when it is 1 or when
  // there is no ads manager, otherwise 1.
  if (entry < 0) {
    const double way = AdsManager::instance ? AdsManager::instance->GetRemoteNewFirstLevelValue() : 1.0;
    return way == 1 ? 3 : 1;
  }
  // The table has 28 entries, so entry 30 reads index 27 and gives 40 arrows.
  return kArrows[std::min<size_t>(size_t(entry), std::size(kArrows) - 1)];
}

int UpgradesManager::KindForEntry(int entry) {
  // Four entries share a kind. Entries 0 to 3 return -1, which tells UpdateArrowCount to leave the
  // stored kind alone; entry 9 gives kind 2, and from entry 24 on the result stays at 6.
  if (entry < 4) return -1;
  return std::min(entry / 4, 6);
}

void UpgradesManager::UpdateArrowCount(int count) {
  GameKeys* keys = Keys();
  if (!keys) return;
  // The kind is stored first, since the next line files the arrow count under the stored kind. In
  // the other order the count would land on the previous kind.
  if (int kind = KindForEntry(count); kind >= 0) keys->SetArrowSkin(kind);
  keys->SetArrowsUpgrades(keys->GetArrowSkin(), ArrowsForEntry(count));
}

void UpgradesManager::UpgradeArrowSkinAccordingtotheRequirement(int count) {
  // Only the first entry of a group of four announces a new kind: entry 8 unlocks kind 2, entries
  // 9 to 11 change nothing here. Past 24 there is no further kind to unlock.
  if (count <= 3) {
    if (Keys()) Keys()->SetArrowSkin(0);
  } else if (count % 4 == 0 && count <= 24) {
    UnlockArrow(count / 4);
  }
}

void UpgradesManager::UnlockArrow(int arrowIndex) {
  if (Keys()) Keys()->SetArrowSkin(arrowIndex);
  ArrowSkinManager* skins = ArrowSkinManager::instance;
  // An index outside the prefab list gives null; the arrows on the string are then left visible,
  // but the reload and the dialogue still happen.
  ArrowInfo* kind = skins && arrowIndex >= 0 && size_t(arrowIndex) < skins->ArrowsPrefab.size()
                        ? skins->ArrowsPrefab[size_t(arrowIndex)].get()
                        : nullptr;
  PlayerController* bow = Bow();
  if (bow && bow->ArrowReleasePosition && kind) {
    // Arrows of the old kind already on the string go away; the reload nocks the new kind.
    for (ArrowInfo* held : bow->ArrowReleasePosition->gameObject().GetComponentsInChildren<ArrowInfo>(true))
      if (!(held->ArrowType == kind->ArrowType)) held->gameObject().SetActive(false);
  }
  if (bow && bow->launchArrow) {
    // Runs after the old arrows are hidden and after the new kind is stored.
    bow->launchArrow->UpdateMyArrows();
    bow->launchArrow->SetArrowwithPosition();
  }
  if (UIManager* ui = Ui()) ui->ShowUpgradeDialogueInformation(0, arrowIndex, ArrowSkinManager::GetArrowsName(arrowIndex), 2, 0);
}

// ---- purchases ----

void UpgradesManager::UpgradeArrows(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  // Pays at the current price, before it is raised further down. A video purchase skips payment
  // but raises the price and count in the same way.
  if (purchase) Pay(keys->GetArrowsUpgradesPrice());
  // A negative count marks a player without purchases. Lifting it to 0 makes the first purchase
  // apply entry 0, which is 10 arrows.
  if (keys->GetArrowsUpgradesCount() < 0) keys->SetArrowsUpgradesCount(0);
  const int c = keys->GetArrowsUpgradesCount();
  UpdateArrowCount(c);
  UpgradeArrowSkinAccordingtotheRequirement(c);
  // The count moves on only after entry c has been applied, which keeps the entry in force at
  // count - 1, as Start expects.
  keys->SetArrowsUpgradesCount(c + 1);
  // The first purchase sets the price to 4, the second to 52 and the third to 100.
  keys->SetArrowsUpgradesPrice(c + 1 == 1 ? 4 : keys->GetArrowsUpgradesPrice() + 48);
  if (PlayerController* bow = Bow()) {
    // The live bow is refreshed after the new kind and arrow count are stored.
    bow->RefreshArrowCount();
    bow->UpgradeMyFakeArrow();
  }
  UpdateUpgradeBtns(true);
  keys->SetArrowUpgradeTutorial(1);
  // Buying by any route ends the arrow tutorial if it is showing, and the line above records it as
  // done.
  if (UIManager* ui = Ui(); ui && ui->ArrowUpgradeTutorial && ui->ArrowUpgradeTutorial->activeSelf()) {
    ui->EndUpgradeTutorial();
  }
  PlayPurchaseSound();
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->SetArrowSkinIndex();
  OnOffHandTutorial(false);
  Pop(0);
}

void UpgradesManager::BuyArrowForce(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  if (purchase) Pay(keys->GetArrowForceUpgradesPrice());
  keys->SetForceUpgrades(keys->GetForceUpgrades() + 1);
  const int count = keys->GetArrowsForceUpgradesCount() + 1;
  keys->SetArrowsForceUpgradesCount(count);
  // The price is worked out from the count, so the first purchase leads to 26 and the second to
  // 48.
  keys->SetArrowForceUpgradesPrice(4 + 22 * count);
  if (PlayerController* bow = Bow()) bow->RefreshArrowForce();
  // The pop comes before the redraw, because at the cap the redraw switches this button off and
  // Pop ignores a hidden one.
  Pop(1);
  UpdateUpgradeBtns(true);
  AfterPurchase();
}

void UpgradesManager::BuyArrowDemage(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  if (purchase) Pay(keys->GetArrowDemageUpgradesPrice());
  keys->SetDemageUpgrades(keys->GetDemageUpgrades() + 1);
  const int count = keys->GetArrowsDemageUpgradesCount() + 1;
  keys->SetArrowsDemageUpgradesCount(count);
  // The price after the first purchase is 34, after the second 64.
  keys->SetArrowDemageUpgradesPrice(4 + 30 * count);
  Pop(2);
  UpdateUpgradeBtns(true);
  AfterPurchase();
}

void UpgradesManager::BuyGateUpgrade(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  if (purchase) Pay(keys->GetGateUpgradesPrice());
  keys->SetGateHealth(keys->GetGateHealth() + 1.5f);
  const int count = keys->GetGateUpgradesCount() + 1;
  keys->SetGateUpgradesCount(count);
  // The price goes from 184 after the first purchase to 454 after the tenth; a higher count would
  // leave it unchanged.
  if (count >= 1 && count <= 10) keys->SetGateUpgradesPrice(154 + 30 * count);
  // The level being played gets its door health set again, so the purchase counts at once and not
  // just from the next load.
  if (LevelManager* lm = LevelManager::instance; lm && lm->CurrentLevel) lm->CurrentLevel->SettingDoorHealth();
  Pop(3);
  UpdateUpgradeBtns(true);
  AfterPurchase();
}

void UpgradesManager::BowShootSpeedUpgrade(bool purchase) {
  GameKeys* keys = Keys();
  if (!keys) return;
  if (purchase) Pay(keys->GetBowShootSpeedUpgradesPrice());
  // This value falls as the track rises: ten purchases take 0.05 off it.
  keys->SetBowShootSpeed(keys->GetBowShootSpeed() - 0.005f);
  const int count = keys->GetBowShootSpeedUpgradesCount() + 1;
  keys->SetBowShootSpeedUpgradesCount(count);
  if (count >= 1 && count <= 10) keys->SetBowShootSpeedUpgradesPrice(154 + 30 * count);
  Pop(4);
  UpdateUpgradeBtns(true);
  AfterPurchase();
}

void UpgradesManager::AfterPurchase() {
  PlayPurchaseSound();
  OnOffHandTutorial(false);
}

void UpgradesManager::PlayPurchaseSound() {
  // The audio source is added at the first purchase sound and reused afterwards.
  if (!AS) AS = &gameObject().AddComponent<AudioSource>();
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayAchievementSound(AS.get());
}

// ---- rewarded deliveries ----

void UpgradesManager::BuyArrowUpgradeThroughRewardedVideo() {
  // The offer is cleared before the purchase, so that the redraw inside it shows coins again.
  // Being below 0, the value also keeps the decider from choosing another offer. The other four
  // deliveries follow the same order.
  showrewardedvideoupgradeindex = -1;
  UpgradeArrows(false);
}
void UpgradesManager::BuyArrowForceUpgradeThroughRewardedVideo() {
  showrewardedvideoupgradeindex = -1;
  BuyArrowForce(false);
}
void UpgradesManager::BuyArrowDemageUpgradeThroughRewardedVideo() {
  showrewardedvideoupgradeindex = -1;
  BuyArrowDemage(false);
}
void UpgradesManager::BuyGateUpgradeThroughRewardedVideo() {
  showrewardedvideoupgradeindex = -1;
  BuyGateUpgrade(false);
}
void UpgradesManager::BowShootSpeedUpgradeThroughRewardedVideo() {
  showrewardedvideoupgradeindex = -1;
  BowShootSpeedUpgrade(false);
}

// ---- buttons ----

std::string UpgradesManager::ArrowUpgradePlacement(int kind) {
  static const char* const kPlacements[] = {"Upgrade_Normal_Arrows", "Upgrade_Fire_Arrows",  "Upgrade_Nuke_Arrows",
                                            "Upgrade_Thunder_Arrows", "Upgrade_Flurry_Arrows", "Upgrade_Axe_Arrows",
                                            "Upgrade_Poison_Arrows"};
  // A kind outside the table falls back to the general placement name.
  return kind >= 0 && kind < 7 ? kPlacements[kind] : "Upgrade_Arrows";
}

bool UpgradesManager::OfferVideo(RewardedVideoRewardsManager::RewardType reward, const std::string& placement) {
  bool shown = false;
  Guarded("upgrade video", [&] {
    AdsManager* ads = AdsManager::instance;
    RewardedVideoRewardsManager* rewards = RewardedVideoRewardsManager::instance;
    if (ads && rewards && ads->IsRewardedAvailable()) {
      // Marks the offer as used before the video is shown, so a further press no longer matches
      // the track. When no video is available this is not reached, and the offer stays for another
      // try.
      showrewardedvideoupgradeindex = -2;
      // Stored before the video starts, because the reward manager grants by this field once the
      // video is finished.
      rewards->rewardtype = reward;
      ads->ShowRewardedVideoWithPlacement(placement);
      shown = true;
    } else if (GameManager* gm = GameManager::instance) {
      gm->NotAvailableRewardedVideo();
    }
  });
  return shown;
}

void UpgradesManager::PressTrack(int track, bool atMax, int price, RewardedVideoRewardsManager::RewardType reward,
                                 const std::string& placement, const std::function<void()>& buy) {
  // A capped track ignores the press. The offered track leads to its video, and any other track
  // buys only when the stored coins cover the price; too few coins do nothing.
  if (atMax) return;
  if (showrewardedvideoupgradeindex == track) OfferVideo(reward, placement);
  else if (StoredCoins() >= price) buy();
}

void UpgradesManager::BuyArrowUpgradeBtn() {
  // The price of 0 used without a store is harmless, since the purchase method itself returns when
  // there is none. The placement follows the arrow kind currently stored.
  PressTrack(1, isArrowUpgradeMax(), Keys() ? Keys()->GetArrowsUpgradesPrice() : 0, RewardedVideoRewardsManager::RewardType::ArrowUpgrade,
             ArrowUpgradePlacement(Keys() ? Keys()->GetArrowSkin() : 0), [this] { UpgradeArrows(true); });
}

void UpgradesManager::BuyArrowForceUpgradeBtn() {
  PressTrack(2, isArrowForceUpgradeMax(), Keys() ? Keys()->GetArrowForceUpgradesPrice() : 0,
             RewardedVideoRewardsManager::RewardType::ArrowForceUpgrade, "Upgrade_Bow_Range", [this] { BuyArrowForce(true); });
}

void UpgradesManager::BuyArrowDamageBtn() {
  PressTrack(3, IsDamageUpgradeMax(), Keys() ? Keys()->GetArrowDemageUpgradesPrice() : 0,
             RewardedVideoRewardsManager::RewardType::ArrowDamageUpgrade, "Upgrade_Damage", [this] { BuyArrowDemage(true); });
}

void UpgradesManager::BuyGateUpgradeBtn() {
  PressTrack(4, isGateUpgradeMax(), Keys() ? Keys()->GetGateUpgradesPrice() : 0, RewardedVideoRewardsManager::RewardType::GateUpgrade,
             "Upgrade_Gate", [this] { BuyGateUpgrade(true); });
}

void UpgradesManager::BuyBowShootSpeedUUpgradeBtn() {
  PressTrack(5, BowShootSpeedUpgradeMax(), Keys() ? Keys()->GetBowShootSpeedUpgradesPrice() : 0,
             RewardedVideoRewardsManager::RewardType::BowShootSpeed, "Upgrade_Bow_Arrow_Shoot_Speed",
             [this] { BowShootSpeedUpgrade(true); });
}

// ---- the bar ----

void UpgradesManager::UpdateUpgradeBtns(bool Buy) {
  GameKeys* keys = Keys();
  if (!keys) return;
  ArrowUIUpdate(false);
  // The last argument is the slot this track frees when it reaches its cap, to be taken over by
  // the next locked track.
  RefreshTrackButton(2, keys->GetArrowForceUpgradesPrice(), keys->GetArrowsForceUpgradesCount(), isArrowForceUpgradeMax(),
                     Buy, AtCap::LeavesBar, 2);
  RefreshTrackButton(3, keys->GetArrowDemageUpgradesPrice(), keys->GetArrowsDemageUpgradesCount(), IsDamageUpgradeMax(),
                     Buy, AtCap::LeavesBar, 3);
  // The gate may sit in any slot, so its own stored one is passed on. The sign is dropped because
  // a capped track stores it negated.
  RefreshTrackButton(4, keys->GetGateUpgradesPrice(), keys->GetGateUpgradesCount(), isGateUpgradeMax(), Buy,
                     AtCap::LeavesBar, std::abs(keys->GetUnlockUpgradeIndex(4)));
  RefreshTrackButton(5, keys->GetBowShootSpeedUpgradesPrice(), keys->GetBowShootSpeedUpgradesCount(),
                     BowShootSpeedUpgradeMax(), Buy, AtCap::StaysInBar, 0);
  ChestUpgradeManager* chest = ChestUpgradeManager::instance;
  if (chest) chest->ChestUIUpdate(Buy, true);

  // The marks are set after the buttons are drawn, since the offered track gets its sprite there
  // and not in the redraw. Coins are read once so that these checks share one balance.
  const int coins = StoredCoins();
  // The arrow track gets no marks during the first two levels.
  if (keys->GetLevelNumber() > 2) CheckAvailability(1, isArrowUpgradeMax(), ArrowUpgradePriceCheck(coins));
  CheckAvailability(2, isArrowForceUpgradeMax(), ArrowForceUpgradePriceCheck(coins));
  CheckAvailability(3, IsDamageUpgradeMax(), ArrowDamageUpgradePriceCheck(coins));
  CheckAvailability(4, isGateUpgradeMax(), GateUpgradePriceCheck(coins));
  CheckAvailability(5, BowShootSpeedUpgradeMax(), BowShootSpeedPriceCheck(coins));
  if (chest) chest->CheckChestUpgradeAvailablity();
}

namespace {
void WriteTexts(UIManager::UpgradeButtonsInfo& info, int price, int count) {
  UIManager::SetText(info.UpgradePriceText, std::to_string(price));
  UIManager::SetText(info.UpgradeText, "LVL " + std::to_string(count));
  if (UIManager* ui = Ui()) {
    // The balance on both coin texts is rewritten along with each button, so it is up to date
    // after a purchase.
    const int balance = GameCurrencyHandler::instance ? GameCurrencyHandler::instance->Coins : UpgradesManager::StoredCoins();
    UIManager::SetText(ui->CoinText, std::to_string(balance));
    UIManager::SetText(ui->GameplayCoinText, std::to_string(balance));
  }
}
void ShowMax(UIManager::UpgradeButtonsInfo& info) {
  UIManager::SetText(info.UpgradePriceText, "Max");
  // The button can no longer be pressed, but it takes the available sprite so that it does not
  // look like one the player cannot afford.
  if (info.UpgradeButton) info.UpgradeButton->interactable = false;
  if (info.ButtonImage) info.ButtonImage->sprite = info.ButtonAvailableSprite;
}
}  // namespace

void UpgradesManager::ArrowUIUpdate(bool) {
  UIManager::UpgradeButtonsInfo* info = Info(0);
  GameKeys* keys = Keys();
  if (!info || !keys) return;
  const int count = keys->GetArrowsUpgradesCount();
  // A negative count, meaning nothing bought yet, is shown as level 0.
  WriteTexts(*info, keys->GetArrowsUpgradesPrice(), std::max(count, 0));
  UIManager::SetText(info->UpgradeButtonNameText, ArrowSkinManager::GetArrowsName(keys->GetArrowSkin()));
  if (UIManager* ui = Ui(); ui && ui->ArrowUpgradeUpdateImage && !ui->ArrowsUpgradeUpgateSprites.empty()) {
    const int last = int(ui->ArrowsUpgradeUpgateSprites.size()) - 1;
    // The picture follows the entry in force: a count of 5 shows sprite 4. The clamp covers a
    // count of 0 or less and lists shorter than the track.
    ui->ArrowUpgradeUpdateImage->sprite = ui->ArrowsUpgradeUpgateSprites[size_t(std::clamp(count - 1, 0, last))];
    ui->ArrowUpgradeUpdateImage->SetNativeSize();
  }
  if (isArrowUpgradeMax()) {
    ShowMax(*info);
    return;
  }
  if (info->UpgradeButton) info->UpgradeButton->interactable = true;
  // The offered track is left out, because CheckAvailability gives it the available sprite even
  // when the coins fall short.
  if (showrewardedvideoupgradeindex != 1 && info->ButtonImage)
    info->ButtonImage->sprite = ArrowUpgradePriceCheck(StoredCoins()) ? info->ButtonAvailableSprite : info->ButtonDisableSprite;
}

void UpgradesManager::RefreshTrackButton(int track, int price, int count, bool atMax, bool Buy, AtCap rule, int nextSlot) {
  UIManager::UpgradeButtonsInfo* info = Info(track - 1);
  GameKeys* keys = Keys();
  if (!info || !keys) return;
  GameObject* button = info->UpgradeButton ? &info->UpgradeButton->gameObject() : nullptr;
  const int state = keys->GetUnlockUpgradeIndex(track);
  // A negative index means that the track was capped earlier and has already given up its slot, so
  // its button just stays hidden.
  if (rule == AtCap::LeavesBar && state < 0) {
    if (button) button->SetActive(false);
    return;
  }
  WriteTexts(*info, price, count);
  if (atMax) {
    // The negated slot is stored before the next track is unlocked. That unlock redraws the bar
    // again from inside this call, and the sign makes the nested redraw leave at the check above.
    // A locked track keeps 0.
    keys->SetUnlockUpgradeIndex(track, -std::abs(state));
    ShowMax(*info);
    // The slot is handed over only on a redraw that follows a purchase. When force reaches its
    // cap, for example, the lowest locked track from 4 up moves into slot 2.
    if (rule == AtCap::LeavesBar && Buy) {
      DecideUpgradeUnlock(nextSlot, button);
      if (button) button->SetActive(false);  // also when no locked track is left to take its slot
    }
    return;
  }
  if (info->UpgradeButton) info->UpgradeButton->interactable = true;
  if (showrewardedvideoupgradeindex != track && info->ButtonImage) {
    const bool affordable = StoredCoins() >= price;
    info->ButtonImage->sprite = affordable ? info->ButtonAvailableSprite : info->ButtonDisableSprite;
  }
}

void UpgradesManager::CheckAvailability(int track, bool atMax, bool affordable) {
  UIManager::UpgradeButtonsInfo* info = Info(track - 1);
  if (!info) return;
  // Starts from the plain coin look, so that marks from an earlier state do not linger. A capped
  // track keeps this look without an indicator.
  Show(info->UpgradeCoinPortionParent, true);
  Show(info->UpgradeRewardedPortionParent, false);
  Show(info->UpgradeIndicator, false);
  if (info->UpgradePriceText) info->UpgradePriceText->color.a = 1;
  if (atMax) return;
  // Affordable comes first: the video look appears only while the coins do not cover the price.
  if (affordable) {
    Show(info->UpgradeIndicator, true);
  } else if (showrewardedvideoupgradeindex == track) {
    Show(info->UpgradeCoinPortionParent, false);
    Show(info->UpgradeRewardedPortionParent, true);
    // The price is hidden through its alpha, and the reset above brings it back.
    if (info->UpgradePriceText) info->UpgradePriceText->color.a = 0;
    Show(info->UpgradeIndicator, true);
    if (info->ButtonImage) info->ButtonImage->sprite = info->ButtonAvailableSprite;
  }
}

void UpgradesManager::DecideUpgradeUnlock(int position, GameObject* buttontooff) {
  GameKeys* keys = Keys();
  if (!keys) return;
  // Unlocks at most one track per call, the lowest still at 0. When gate, shoot speed and chest
  // are all open already, nothing happens.
  for (int track = 4; track <= 6; ++track)
    if (keys->GetUnlockUpgradeIndex(track) == 0) {
      UnlockUpgrade(track, ButtonObject(track - 1), true, position, buttontooff);
      return;
    }
}

void UpgradesManager::UnlockUpgrade(int UpgradeIndex, GameObject* UpgradeButton, bool timetoupgrade, int position,
                                    GameObject* buttontooff) {
  GameKeys* keys = Keys();
  if (!keys) return;
  bool fresh = false;
  // Only a track at 0 can be opened, so a stored slot is not overwritten. The call can also be
  // made just to restore a slot, and then a locked track leaves at the check below.
  if (timetoupgrade && keys->GetUnlockUpgradeIndex(UpgradeIndex) == 0) {
    keys->SetUnlockUpgradeIndex(UpgradeIndex, std::abs(position));
    fresh = true;
  }
  if (keys->GetUnlockUpgradeIndex(UpgradeIndex) == 0) return;
  if (UpgradeButton) UpgradeButton->SetActive(true);
  UnlockUpgradeButtonArrangement(buttontooff, UpgradeButton, position);
  // The announcement is for a first unlock; restoring slots on a scene load ends here.
  if (!fresh) return;
  UIManager* ui = Ui();
  if (!ui) return;
  if (UpgradeIndex == 4) ui->ShowUpgradeDialogueInformation(3, 0, "Gate", 1, 0);
  else if (UpgradeIndex == 5) ui->ShowUpgradeDialogueInformation(4, 0, "Reload", 1, 0);
  else if (UpgradeIndex == 6) ui->ShowUpgradeDialogueInformation(5, 0, "Chest", 1, 0);
}

void UpgradesManager::UnlockUpgradeButtonArrangement(GameObject* buttontooff, GameObject* UpgradeButton, int position) {
  // Redraws with false, so this nested call cannot unlock yet another track. It also follows the
  // activation in UnlockUpgrade, which lets it hide a capped gate button again.
  UpdateUpgradeBtns(false);
  // The leaving button goes to the end first, so that it does not take up a place when the new one
  // is inserted.
  if (buttontooff) buttontooff->transform().SetAsLastSibling();
  UIManager* ui = Ui();
  if (UpgradeButton && ui && ui->UpgradeButtonDirectParent) {
    Transform& t = UpgradeButton->transform();
    t.SetParent(&ui->UpgradeButtonDirectParent->transform(), false);
    const int p = std::abs(position);
    // Slots count from 1 and siblings from 0: slot 3 becomes sibling 2, while 0 and 1 both mean
    // the front.
    t.SetSiblingIndex(p < 2 ? 0 : p - 1);
  }
  if (buttontooff) buttontooff->SetActive(false);
}

// ---- the free offer and the hand ----

std::vector<UpgradesManager::TrackState> UpgradesManager::UnlockedTracks() {
  std::vector<TrackState> out;
  GameKeys* keys = Keys();
  if (!keys) return out;
  const int coins = StoredCoins();
  // The arrow track is missing here because it has no unlock index check; both callers test it
  // separately.
  const TrackState tracks[] = {{2, isArrowForceUpgradeMax(), ArrowForceUpgradePriceCheck(coins)},
                               {3, IsDamageUpgradeMax(), ArrowDamageUpgradePriceCheck(coins)},
                               {4, isGateUpgradeMax(), GateUpgradePriceCheck(coins)},
                               {5, BowShootSpeedUpgradeMax(), BowShootSpeedPriceCheck(coins)},
                               {6, ChestUpgradeManager::isChestUpgradeMax(), ChestUpgradeManager::ChestUpgradePriceCheck(coins)}};
  // Above 0 means open: this drops locked tracks at 0 and capped ones with a negated slot.
  for (const TrackState& t : tracks)
    if (keys->GetUnlockUpgradeIndex(t.track) > 0) out.push_back(t);
  return out;
}

void UpgradesManager::FreeUpgradeAvailitlityDecider() {
  Guarded("choosing the free upgrade", [this] {
    FreeUpgradeAvailitlityIndexes.clear();
    GameKeys* keys = Keys();
    // At 0 or below, the offer has been used in this scene and no new one is chosen.
    if (!keys || showrewardedvideoupgradeindex <= 0) return;
    // The offer goes to tracks the player cannot afford, as a video would gain little where coins
    // suffice. With no candidate the index keeps its value.
    if (!isArrowUpgradeMax() && !ArrowUpgradePriceCheck(StoredCoins())) FreeUpgradeAvailitlityIndexes.push_back(1);
    for (const TrackState& t : UnlockedTracks())
      if (!t.atMax && !t.affordable) FreeUpgradeAvailitlityIndexes.push_back(t.track);
    if (!FreeUpgradeAvailitlityIndexes.empty())
      showrewardedvideoupgradeindex =
          FreeUpgradeAvailitlityIndexes[size_t(Random::Range(0, int(FreeUpgradeAvailitlityIndexes.size())))];
  });
}

void UpgradesManager::ShowHandTutorialOnAvailableUpgrade() {
  Guarded("pointing at an upgrade", [this] {
    GameKeys* keys = Keys();
    // The hand appears only while the stored run of game overs is not 0.
    if (!keys || keys->GetGameOverConsecutiveCount() == 0 || !HandTutorial) return;
    // The opposite choice to the free offer: these are tracks the coins already cover. Entries are
    // button indexes, so track 4 is stored as 3.
    std::vector<int> ready;  // array indexes
    if (!isArrowUpgradeMax() && ArrowUpgradePriceCheck(StoredCoins())) ready.push_back(0);
    for (const TrackState& t : UnlockedTracks())
      if (!t.atMax && t.affordable) ready.push_back(t.track - 1);
    if (ready.empty()) return;
    GameObject* button = ButtonObject(ready[size_t(Random::Range(0, int(ready.size())))]);
    if (!button) return;
    HandTutorial->SetActive(true);
    Transform& hand = HandTutorial->transform();
    // The hand is parented to the button for a moment, so that the offset below is measured from
    // that button.
    hand.SetParent(&button->transform(), false);
    if (RectTransform* r = hand.GetComponent<RectTransform>()) r->SetAnchoredPosition({118, -116});
    Vector3 p = hand.localPosition();
    hand.SetLocalPosition({p.x, p.y, 0});
    hand.SetLocalEulerAngles({0, 0, 40.31f});
    // Stops an earlier move, so that a single one is pending for the hand.
    StopCoroutine(ChangeParentCor);
    ChangeParentCor = StartCoroutine(ChangeParent());
  });
}

Routine UpgradesManager::ChangeParent() {
  co_await WaitForSeconds(0.025f);
  UIManager* ui = Ui();
  // After the short wait the hand goes back under the bar's parent. Passing true keeps it where it
  // stands, over the chosen button.
  if (HandTutorial && ui && ui->UpgradeParent) HandTutorial->transform().SetParent(&ui->UpgradeParent->transform(), true);
}

void UpgradesManager::OnOffHandTutorial(bool value) {
  if (HandTutorial) HandTutorial->SetActive(value);
}

}  // namespace wb
