#pragma once
// RateUsManager: asks for a store review at level 3 and at level 20, once each. The level-complete
// sequence asks RateUsAppearanceDecider (which records its answer) and, on yes, opens the review
// flow: request a ticket, then launch the flow with it, each on a routine of its own.

#include <memory>

#include "platform/Scene.h"

namespace wb {

class InAppReview;

class RateUsManager : public Component {
  WB_COMPONENT(RateUsManager)
 public:
  static inline Ref<RateUsManager> instance;
  static constexpr const char* kStorePage = "market://details?id=";
  static constexpr const char* kApplicationId = "com.wardlebow.game";

  InAppReview* _reviewManager = nullptr;  // the review client; made only at the prompting levels
  int _playReviewInfo = 0;                 // the review ticket; 0 when none
  RoutineHandle RequestaReviewInfoCor, LaunchinappreviewflowCor;

  void Awake() override { instance = this; }
  void Start() override;

  bool RateUsLogicDecider();      // the stored level is one that prompts (3 or 20)
  bool IsRateUsNeededToShow();    // neither "RateUs" nor "RateUsRepeat" holds it back
  bool RateUsAppearanceDecider();  // at level complete; sets "RateUsRepeat" when it says yes
  void OpenRateUsDialogue();

  void RequestaReviewInfo(float time);
  void StopRequestaReviewInfo();
  void Launchinappreviewflow(float time);
  void StopLaunchinappreviewflow();

  // A rate-us dialogue's buttons (the store page, then on to the bow progression).
  void RateUsBtn();
  void CloseRateUsDialogue();

 private:
  Routine RequestaReviewInfoRoutine(float time);
  Routine LaunchinappreviewflowRoutine(float time);
};

}  // namespace wb
