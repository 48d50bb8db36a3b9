#pragma once
// UpgradesManager: the upgrade bar between levels. Coins buy permanent upgrades on six tracks:
// arrow count (which also steps through the arrow kinds), arrow force, arrow damage, gate health,
// bow shoot speed and the chest (ChestUpgradeManager). Every number lives in the progress store;
// this component keeps only the free-offer state and the pointing hand of one scene load.
//
// Tracks are numbered 1..6 in the store ("UpgradeLockButton" + track: 0 locked, p > 0 in slot p
// of the bar, -p capped and out of the bar) and indexed 0..5 in UIManager.upgradesbtns. Three
// tracks stand in the bar from the start; a capped force, damage or gate track leaves it and the
// next locked one of gate, shoot speed and chest takes its slot. Shoot speed and chest stay in
// the bar at their cap, showing "Max".

#include <functional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Scene.h"
#include "progression/RewardedVideoRewardsManager.h"

namespace wb {

class Button;
class GameObject;

class UpgradesManager : public Component {
  WB_COMPONENT(UpgradesManager)
 public:
  static inline Ref<UpgradesManager> instance;

  static constexpr int MaxArrowCountUpgradeNumber = 27;

  // 99 no offer; 1..6 that track is offered for a video; -2 a video started; -1 delivered.
  int showrewardedvideoupgradeindex = 99;
  std::vector<int> FreeUpgradeAvailitlityIndexes;  // candidates while choosing the offer
  Ref<GameObject> HandTutorialPrefab;              // the pointing hand's template
  Ref<GameObject> HandTutorial;                    // its copy under UpgradeParent
  Ref<AudioSource> AS;                             // the purchase sound
  RoutineHandle ChangeParentCor;

  void Awake() override;
  void Start() override;

  // ---- button handlers ----
  void BuyArrowUpgradeBtn();
  void BuyArrowForceUpgradeBtn();
  void BuyArrowDamageBtn();
  void BuyGateUpgradeBtn();
  void BuyBowShootSpeedUUpgradeBtn();

  // ---- purchases: `purchase` pays with coins, false is a rewarded delivery ----
  void UpgradeArrows(bool purchase);
  void BuyArrowForce(bool purchase);
  void BuyArrowDemage(bool purchase);
  void BuyGateUpgrade(bool purchase);
  void BowShootSpeedUpgrade(bool purchase);

  // ---- rewarded deliveries ----
  void BuyArrowUpgradeThroughRewardedVideo();
  void BuyArrowForceUpgradeThroughRewardedVideo();
  void BuyArrowDemageUpgradeThroughRewardedVideo();
  void BuyGateUpgradeThroughRewardedVideo();
  void BowShootSpeedUpgradeThroughRewardedVideo();

  // ---- the bar ----
  void UpdateUpgradeBtns(bool Buy);
  void UnlockUpgrade(int UpgradeIndex, GameObject* UpgradeButton, bool timetoupgrade, int position, GameObject* buttontooff);
  void DecideUpgradeUnlock(int position, GameObject* buttontooff);
  void FreeUpgradeAvailitlityDecider();
  void ShowHandTutorialOnAvailableUpgrade();
  void OnOffHandTutorial(bool value);
  void SetAllUpgradesRewardedVideoCount(int value) { (void)value; showrewardedvideoupgradeindex = -2; }
  static int GetMyUpgradeArrayIndex(int type) { return type >= 1 && type <= 5 ? type : 0; }

  // ---- predicates ----
  static bool isArrowUpgradeMax();
  static bool isArrowForceUpgradeMax();
  static bool IsDamageUpgradeMax();
  static bool isGateUpgradeMax();
  static bool BowShootSpeedUpgradeMax();
  static bool ArrowUpgradePriceCheck(int coins);
  static bool ArrowForceUpgradePriceCheck(int coins);
  static bool ArrowDamageUpgradePriceCheck(int coins);
  static bool GateUpgradePriceCheck(int coins);
  static bool BowShootSpeedPriceCheck(int coins);

  // ---- arrow table ----
  static int ArrowsForEntry(int entry);  // arrows per volley of a table entry
  static int KindForEntry(int entry);    // the kind an entry names, -1 when it leaves the kind
  void UpdateArrowCount(int count);
  void UpgradeArrowSkinAccordingtotheRequirement(int count);
  void UnlockArrow(int arrowIndex);

  // The placement of the arrow-count video for an arrow kind.
  static std::string ArrowUpgradePlacement(int kind);

  // ---- shared by the chest track ----
  static int StoredCoins();
  static void Pay(int price);  // the stored balance less the price, never below 0
  enum class AtCap { LeavesBar, StaysInBar };
  // One track's button by the bar's rule; `nextSlot` > 0 unlocks the next track there at the cap.
  void RefreshTrackButton(int track, int price, int count, bool atMax, bool Buy, AtCap rule, int nextSlot);
  void CheckAvailability(int track, bool atMax, bool affordable);
  void PlayPurchaseSound();
  static void Pop(int index);  // a short pop of a bar button (UIManager.upgradesbtns index)
  // A bar button's press: nothing at the cap, the video when the track is the free offer, else
  // the purchase when the stored coins cover the price.
  void PressTrack(int track, bool atMax, int price, RewardedVideoRewardsManager::RewardType reward,
                  const std::string& placement, const std::function<void()>& buy);
  // Shows a rewarded video for a free-offered track; false when none is available.
  bool OfferVideo(RewardedVideoRewardsManager::RewardType reward, const std::string& placement);

 private:
  struct TrackState {
    int track;
    bool atMax, affordable;
  };
  static std::vector<TrackState> UnlockedTracks();  // tracks 2..6 standing in the bar, judged on the stored coins
  void UnlockUpgradeButtonArrangement(GameObject* buttontooff, GameObject* UpgradeButton, int position);
  void ArrowUIUpdate(bool Buy);
  void AfterPurchase();
  Routine ChangeParent();
};

}  // namespace wb
