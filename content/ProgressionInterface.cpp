/*
 * Connects interface buttons to the progression components and makes the pointing-hand template.
 * Bind runs once the buttons exist: it finds each one, adds a listener that forwards the click to
 * a manager, and hands the skin manager its list of preview objects. Missing buttons are skipped.
 * Bind adds listeners and removes none, so a second call on the same interface would double each
 * click.
 */
#include "content/ProgressionInterface.h"

#include <functional>
#include <string>

#include "interface/UIManager.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "progression/BowSkinBtnInfo.h"
#include "progression/BowSkinManager.h"
#include "progression/BowUnlockProgressionManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/UpgradesManager.h"

namespace wb {

namespace {
void OnClick(Button* button, std::function<void()> f) {
  if (button) button->onClick.AddListener(std::move(f));
}
// Passes a null Button on when the object has none; the overload above ignores it.
void OnClick(const Ref<GameObject>& go, std::function<void()> f) {
  if (go) OnClick(go->GetComponent<Button>(), std::move(f));
}
}  // namespace

GameObject* ProgressionInterface::HandTemplate() {
  // Until this returns, new objects go under the runtime's templates. Nothing is cached, so each
  // call makes another hand.
  ScopedBuildTarget templates(Runtime::Current().templates());
  GameObject* hand = GameObject::Create("HandTutorial");
  RectTransform& r = hand->AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.sizeDelta = {300, 300};
  Image& image = hand->AddComponent<Image>();
  image.sprite = Sprite{"hand", {300, 300}};
  image.raycastTarget = false;  // presses go through to the button it points at
  return hand;
}

void ProgressionInterface::Bind(UIManager& ui, UpgradesManager& upgrades, ChestUpgradeManager& chest, BowSkinManager& skins,
                                BowUnlockProgressionManager& progression) {
  // Handlers hold these Refs by value and test them at each click, long after Bind has returned.
  Ref<UpgradesManager> um = &upgrades;
  Ref<ChestUpgradeManager> cm = &chest;
  using U = UIManager::UpgradeType_;
  // The enum's value is the index into upgradesbtns, so both must keep the same order. With three
  // entries, value 3 gives null and no listener is added.
  auto track = [&ui](U type) -> Button* {
    size_t i = size_t(type);
    return i < ui.upgradesbtns.size() ? ui.upgradesbtns[i].UpgradeButton.get() : nullptr;
  };
  OnClick(track(U::ArrowCountUpgrade), [um] { if (um) um->BuyArrowUpgradeBtn(); });
  OnClick(track(U::ArrowForceUpgrade), [um] { if (um) um->BuyArrowForceUpgradeBtn(); });
  OnClick(track(U::ArrowDamageUpgrade), [um] { if (um) um->BuyArrowDamageBtn(); });
  OnClick(track(U::GateUpgrade), [um] { if (um) um->BuyGateUpgradeBtn(); });
  OnClick(track(U::BowShootUpgrade), [um] { if (um) um->BuyBowShootSpeedUUpgradeBtn(); });
  OnClick(track(U::ChestUpgrade), [cm] { if (cm) cm->BuyChestUpgradeBtn(); });
  Ref<BowSkinManager> sm = &skins;
  Ref<BowUnlockProgressionManager> pm = &progression;
  OnClick(ui.MainMenuSkinSelectionButton, [sm] { if (sm) sm->OpenBowSkinSelectionDialogue(); });
  OnClick(ui.BowSkinSelectionCoinRewardedVideoBtn, [sm] { if (sm) sm->RewardedVideoCoinBtn(); });
  for (const Ref<Button>& b : ui.BowSkinSelectionSkinButtons) {
    // Looked up once, here, so the component must already be on the button.
    Ref<BowSkinBtnInfo> info = b ? b->GetComponent<BowSkinBtnInfo>() : nullptr;
    OnClick(b.get(), [info] { if (info) info->BuyMe(); });
  }
  if (ui.BowSkinSelectionDialogue) {
    Transform& dialogue = ui.BowSkinSelectionDialogue->transform();
    if (Transform* close = dialogue.Find("BowSkinSelectionCloseBtn"))
      OnClick(close->GetComponent<Button>(), [sm] { if (sm) sm->Close(); });
    skins.BowSkinsInSkinSelectionUIDialogue.clear();
    for (int b = 1; b <= int(ui.BowSkinSelectionSkinButtons.size()); ++b) {
      Transform* preview = dialogue.Find("BowSkinSelectionPreview" + std::to_string(b));
      // A missing preview still takes a slot, so bow b stays at index b - 1: without preview 2,
      // bow 3 is still at index 2.
      skins.BowSkinsInSkinSelectionUIDialogue.push_back(preview ? &preview->gameObject() : nullptr);
    }
  }
  OnClick(ui.BowProgressionRewardedVideoButton, [pm] { if (pm) pm->RewardedvideoBowBtn(); });
  OnClick(ui.BowProgressionCloseButton, [pm] { if (pm) pm->CloseDialogue(); });
}

}  // namespace wb
