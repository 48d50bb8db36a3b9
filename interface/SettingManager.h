#pragma once
// SettingManager: the settings dialogue. Its two switches, sound and vibration, are stored in
// the progress store and shown by their pictures; the privacy button opens the publisher's
// privacy page. While the dialogue is open the main menu, the gate bar and the cross-promotion
// are out of the way.

#include "platform/Scene.h"

namespace wb {

class SettingManager : public Component {
  WB_COMPONENT(SettingManager)
 public:
  static constexpr float kPrivacyButtonHeight = 100;  // anchored height of the privacy button

  static inline Ref<SettingManager> instance;

  void Awake() override { instance = this; }
  void Start() override;  // the switches' pictures, the cross-promotion hidden, the privacy button placed

  void OpenSettingDialogue();
  void CloseSettingDialogue();
  void SoundBtn();             // flips the sound switch
  void HepticVibrationBtn();   // flips the vibration switch
  void PrivacyPolicyBtn();
  void DataSettingClickHandler() {}  // nothing to set on this platform; its control is not shown

 private:
  void RefreshSoundImage();
  void RefreshVibrationImage();
};

}  // namespace wb
