#pragma once
// UIManager: the holder of every interface element of the gameplay scene, reached by all other
// parts through `instance`. Its own behaviours: the counting animation of the end screens, the
// level-progress strip of the main menu, the short gameplay message, the upgrade information
// dialogue, the upgrade-tutorial layout and the retry key. Elements are built in content/ under
// the names of these fields.

#include <optional>
#include <string>
#include <vector>

#include "platform/Effects.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace wb {

class UIManager : public Component {
  WB_COMPONENT(UIManager)
 public:
  enum class UpgradeType_ : int {
    ArrowCountUpgrade = 0,
    ArrowForceUpgrade = 1,
    ArrowDamageUpgrade = 2,
    GateUpgrade = 3,
    BowShootUpgrade = 4,
    ChestUpgrade = 5,
  };

  // One button of the upgrade bar (its behaviour belongs to the upgrades).
  struct UpgradeButtonsInfo {
    UpgradeType_ UpgradeType = UpgradeType_::ArrowCountUpgrade;
    Ref<Image> ButtonImage;
    Sprite ButtonAvailableSprite, ButtonDisableSprite;
    Ref<Text> UpgradeButtonNameText;
    Ref<Button> UpgradeButton;
    Ref<Text> UpgradeText;
    Ref<Text> UpgradePriceText;
    Ref<GameObject> UpgradeCoinPortionParent;
    Ref<GameObject> UpgradeRewardedPortionParent;
    Ref<GameObject> UpgradeIndicator;
  };

  static inline Ref<UIManager> instance;

  // ---- coins and touch ----
  Ref<Text> CoinText, GameplayCoinText;
  Ref<Canvas> GobalCoinsParentCanvas;
  Ref<GameObject> TouchControlsCanvasParent;

  // ---- main menu ----
  Ref<GameObject> MainMenuDialogue;
  Ref<Text> MainMenuBonusLevelTextInformation;
  Ref<GameObject> MainMenuSkinSelectionButton, MainMenuSkinSelectionIndicator, BowSkinSelectionParent;

  // ---- level progress strip ----
  Ref<GameObject> MainMenuLevelProgressUIParent;
  std::vector<Ref<Image>> MainMenuLevelProgressUIImages;
  Sprite MainMenuLevelProgressUINormalImageSpriteComplete, MainMenuLevelProgressUINormalImageSpriteUnComplete;
  Sprite MainMenuLevelProgressUIBossImageSpriteComplete, MainMenuLevelProgressUIBossImageSpriteUnComplete;
  Sprite MainMenuLevelProgressUIBonusImageSpriteUnComplete;
  Sprite MainMenuLevelProgressUIPrincessLevelImageSpriteComplete, MainMenuLevelProgressUIPrincessLevelImageSpriteUnComplete;

  // ---- play ----
  Ref<GameObject> GamePlayDialogue;
  Ref<Text> GamePlayLevelNumberText, GamePlayTimerText, GamePlayCustomText;
  Ref<Text> GamePlayHeadShotText;  // the head-shot pop, hidden between pops
  Ref<GameObject> GamePlayBossHealthParent;
  Ref<Image> GamePlayBossEnemyHealthBar;
  Ref<GameObject> GamePlayDoorHealthBarParent, GamePlayDoorHealthBarUltimateParent;
  Ref<Image> GamePlayDoorHealthBarBG, GamePlayDoorHealthFillBar, GameplayDoorHealthFillBarDoorImage;

  // ---- level complete ----
  Ref<GameObject> LevelCompleteDialogue;
  Ref<Text> LevelCompleteKillCountText, LevelCompleteHeadShotCountText, LevelCompleteHeadShotCoinCountText;
  Ref<Text> LevelCompleteTrasureCoinText, LevelCompleteCoinText, LevelCompleteLevelClearText;
  Ref<GameObject> LevelCompleteDoubleCoinButton;
  Ref<Text> LevelCompleteDoubleCoinText;
  Ref<GameObject> LevelCompleteNextBtn, LevelCompleteInsideParent;
  Ref<GameObject> LevelCompleteConfetticParticles, LevelCompleteCoinParticles;
  Ref<GameObject> LevelCompleteHeadCoinsTextParent, LevelCompleteTreasureCoinsTextParent, LevelCompleteBonusLevelCoinsTextParent;

  // ---- game over ----
  Ref<GameObject> GameOverDialogue;
  Ref<Text> GameOverCoinText;
  Ref<GameObject> GameOverSkipLevelBtn, GameOverRetryButton;

  // ---- tutorial ----
  Ref<GameObject> TutorialDialogue, TutorialOff, TutorialAlwaysOn, ArrowUpgradeTutorial;
  Ref<Transform> ArrowUpgradeTutorialPosition;

  // ---- upgrade bar ----
  Ref<GameObject> UpgradeParent, UpgradeButtonDirectParent;
  Ref<Image> ArrowUpgradeUpdateImage;
  std::vector<Sprite> ArrowsUpgradeUpgateSprites;
  std::vector<UpgradeButtonsInfo> upgradesbtns;  // indexed by UpgradeType_

  // ---- upgrade information ----
  Ref<GameObject> UpgradeDialogueInformationDialogue;
  Ref<Image> UpgradeDialogueInformationUpgradeItemImage;
  std::vector<std::vector<Sprite>> UpgradeDialogueInformationUpgradeSprites;  // per upgrade type
  Ref<Text> UpgradeDialogueInformationItemNameText;
  RoutineHandle ShowUpgradeDialogueInformationCor;

  // ---- settings ----
  Ref<GameObject> SettingDialogue;
  Ref<Image> SettingSoundImage;
  Sprite SettingSoundOnSprite, SettingSoundOffSprite;
  Ref<Image> SettingVibrationImage;
  Sprite SettingVibrationOnSprite, SettingVibrationOffSprite;
  Ref<GameObject> SettingPrivacyPolicyButton, SettingDataSettingButton;

  // ---- bow progression ----
  Ref<GameObject> BowProgressionDialogue;
  std::vector<std::string> BowProgressionBowName;
  std::vector<Sprite> BowProgressUnlockedBowSprites, BowProgressLockedBowSprites;
  Ref<Text> BowProgressionBowNameText, BowProgressionBowProgressionText;
  Ref<Image> BowProgressionBowImage;
  Ref<Text> BowProgressionBowPercentageText;
  Ref<Image> BowProgressFillBar;
  Ref<GameObject> BowProgressionRewardedVideoButton;
  Ref<Text> BowProgressionRewardedVideoButtonDiscription;
  Ref<GameObject> BowProgressionCloseButton, BowProgressionUnlockStatsParent;
  Ref<Text> BowProgressionUnlockStatsRangeText, BowProgressionUnlockStatsDamageText;

  // ---- bow skins ----
  Ref<GameObject> BowSkinSelectionDialogue;
  Sprite BowSkinSelectionUnSelectedButtonSprite, BowSkinSelectionSelectedButtonSprite;
  std::vector<Ref<Button>> BowSkinSelectionSkinButtons;
  std::vector<Sprite> BowSkinSelectionBowAvailableSprites, BowSkinSelectionBowUnAvailableSprites;
  Ref<GameObject> BowSkinSelectionCoinRewardedVideoBtn;

  // ---- bonus offer ----
  Ref<GameObject> BonusLevelDialogue, BonusLevelPlayBonusLevelBtn, BonusLevelNoThanksBtn;
  Ref<Text> BonusLevelPlayBonusLevelText;
  Ref<Image> BonusLevelPlayBonusLevelAdIconImage;
  Ref<GameObject> BonusLevelNoThanksParent;

  // ---- cross-promotion ----
  Ref<GameObject> CrossPromoCanvasParent;

  // ---- behaviour ----
  void Awake() override { instance = this; }
  void Update() override;  // the retry key

  // Counts `t` from start to end over `speed` seconds, writing addstring + the whole part of the
  // value at every step; first pauses every running tween tagged `id`.
  void UpdateUIAnimation(float start, float end, Ref<Text> t, float speed, int id, std::string addstring = "");
  void UpdateLevelProgressUI();
  void CustomGameplayTextShow(const std::string& t, float speed, float e);
  // The head-shot pop: scales in with an overshoot, fades out and hides, kHeadShotPopSeconds in
  // all; a new head shot restarts it. Given the head's world point it pops just above the head
  // (kept clear of the top bar, the gate bar and the screen's sides), else at its own place.
  void ShowHeadShotPop(const Vector3* head = nullptr);
  static constexpr float kHeadShotPopSeconds = 0.8f;
  static constexpr float kHeadShotPopRise = 90;  // canvas units above the head
  // Where a world point shows on the gameplay camera, in canvas units from the point `at` of
  // `frame`'s rectangle (fractions, (0, 0) its bottom-left); false behind the camera or with none.
  static bool CanvasOffsetOf(Vector3 world, const RectTransform& frame, Vector2 at, Vector2& out);
  void ShowUpgradeDialogueInformation(int UpgradeType, int UpgradeIndex, const std::string& UpgradeItemName, float size,
                                      float time);
  void CloseUpgradeDialogueInformationDialogue();
  void ShowUpgradeTutorial();
  // Hides the upgrade tutorial and puts the three buttons it borrowed back at the head of the bar.
  void EndUpgradeTutorial();

  static void SetText(const Ref<Text>& t, const std::string& value);  // a missing text does nothing

 private:
  Routine ShowUpgradeDialogueInformationRoutine(int UpgradeType, int UpgradeIndex, std::string UpgradeItemName,
                                                float size, float time);
  void DoUpdateLevelProgressUI();
  std::optional<Vector2> popHome_;  // the pop's own place, for a pop with no head to follow
};

}  // namespace wb
