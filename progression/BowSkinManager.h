#pragma once
// BowSkinManager: the bows on the archer and the skin screen. Bow 1 is owned from the start;
// every further bow is earned through the bow progression (BowUnlockProgressionManager) and then
// taken with a rewarded video, here or in that dialogue. A bow changes the look of the archer's
// bow and may add arrows per volley and damage per hit. The selected bow is read from the store
// when the component is created, so its bonuses hold from the first frame of every load.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class BowSkinBtnInfo;
class GameObject;

class BowSkinManager : public Component {
  WB_COMPONENT(BowSkinManager)
 public:
  static inline Ref<BowSkinManager> instance;
  static inline const std::string ShopMoneyPlacement = "Shop_Money";
  static constexpr int kShopMoneyReward = 150;

  std::vector<Ref<GameObject>> BowsSkin;                            // on the archer, by bow - 1
  std::vector<Ref<GameObject>> BowSkinsInSkinSelectionUIDialogue;  // shown in the skin screen, same order
  int CurrentBowReadytoUnlock = 0;  // the bow whose skin-screen video is running
  int CurrentBowSelected = 1;       // the bow in use

  void Awake() override;
  void Start() override;  // builds the skin screen and puts the selected bow on the archer

  // ---- bonuses by bow number ----
  static bool DoesBowHaveRange(int bow) { return bow == 2 || bow == 4 || bow == 6; }
  static int GetBowRangeValue(int bow) { return bow == 6 ? 2 : 1; }  // extra arrows per volley
  static bool DoesBowDemage(int bow) { return bow >= 3 && bow <= 6; }
  static int GetBowDamageValue(int bow) { return bow == 5 ? 2 : bow == 1 ? 0 : 1; }  // extra damage per hit
  // The bonuses as the screens show them: 0 for a bow without one.
  static int ExtraArrows(int bow) { return DoesBowHaveRange(bow) ? GetBowRangeValue(bow) : 0; }
  static int ExtraDamage(int bow) { return DoesBowDemage(bow) ? GetBowDamageValue(bow) : 0; }

  void ChangeBow(int k);  // k = bow - 1
  void BuyAndSelectBow(int b);
  void UpdateButtonUI();
  void OpenBowSkinSelectionDialogue();
  void Close();
  void RewardedVideoCoinBtn();
  void RewardOfExtraCoins();

  std::vector<BowSkinBtnInfo*> Buttons() const;  // the skin screen's buttons, in bow order
};

}  // namespace wb
