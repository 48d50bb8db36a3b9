/*
 * Decides whether a finished level should prompt for a store review and runs the review flow. The
 * decision rests on the stored level and two stored flags. The flow is a chain of two routines:
 * the first waits for a ticket and starts the second, which launches the review with it. Both give
 * up quietly when the client was not set in Start.
 */
#include "services/RateUsManager.h"

#include <string>

#include "core/GameKeys.h"
#include "core/Guarded.h"
#include "platform/Services.h"
#include "progression/BowUnlockProgressionManager.h"

namespace wb {

namespace {
// Without GameKeys the level reads 0, which matches no prompting level.
int StoredLevel() { return GameKeys::instance ? GameKeys::instance->GetLevelNumber() : 0; }
}  // namespace

void RateUsManager::Start() {
  if (RateUsLogicDecider()) _reviewManager = &InAppReview::Get();
}

bool RateUsManager::RateUsLogicDecider() {
  int level = StoredLevel();
  return level == 3 || level == 20;
}

bool RateUsManager::IsRateUsNeededToShow() {
  GameKeys* gk = GameKeys::instance;
  return gk && gk->GetRateUs() == 0 && gk->GetRateUsRepeat() == 0;
}

bool RateUsManager::RateUsAppearanceDecider() {
  GameKeys* gk = GameKeys::instance;
  if (!gk) return false;
  int level = gk->GetLevelNumber();
  // Clearing the flag between the two prompts is what allows the second: a yes at level 3 sets it
  // to 1, level 4 or 19 resets it to 0, and level 20 can say yes again.
  if (level == 4 || level == 19) gk->SetRateUsRepeat(0);
  if (!IsRateUsNeededToShow() || !RateUsLogicDecider()) return false;
  // Recorded before answering, so asking again at the same level gives no.
  gk->SetRateUsRepeat(1);
  return true;
}

void RateUsManager::OpenRateUsDialogue() {
  Guarded("opening the review flow", [this] { RequestaReviewInfo(0); });
}

void RateUsManager::RequestaReviewInfo(float time) {
  // Stopping the earlier routine first leaves at most one request running.
  StopRequestaReviewInfo();
  RequestaReviewInfoCor = StartCoroutine(RequestaReviewInfoRoutine(time));
}
void RateUsManager::StopRequestaReviewInfo() { StopCoroutine(RequestaReviewInfoCor); }

void RateUsManager::Launchinappreviewflow(float time) {
  StopLaunchinappreviewflow();
  LaunchinappreviewflowCor = StartCoroutine(LaunchinappreviewflowRoutine(time));
}
void RateUsManager::StopLaunchinappreviewflow() { StopCoroutine(LaunchinappreviewflowCor); }

Routine RateUsManager::RequestaReviewInfoRoutine(float time) {
  co_await WaitForSeconds(time);
  if (!_reviewManager) co_return;
  std::shared_ptr<ReviewOperation> request;
  if (!Guarded("requesting a review flow", [&] { request = _reviewManager->RequestReviewFlow(); }) || !request)
    co_return;
  // The lambda holds its own shared pointer, so the operation stays alive for as long as the wait
  // polls it.
  auto requestDone = [request] { return request->isDone; };
  co_await WaitUntil(requestDone);
  if (!request->error.empty()) co_return;  // a failed request ends the flow silently
  Guarded("reading the review ticket", [&] { _playReviewInfo = request->ticket; });
  Launchinappreviewflow(0);
}

Routine RateUsManager::LaunchinappreviewflowRoutine(float time) {
  co_await WaitForSeconds(time);
  if (!_reviewManager || _playReviewInfo == 0) co_return;
  std::shared_ptr<ReviewOperation> launch;
  if (!Guarded("launching the review flow", [&] { launch = _reviewManager->LaunchReviewFlow(_playReviewInfo); }) ||
      !launch)
    co_return;
  auto launchDone = [launch] { return launch->isDone; };
  co_await WaitUntil(launchDone);
  // The ticket is dropped after use, so another launch needs a fresh request.
  _playReviewInfo = 0;
}

void RateUsManager::RateUsBtn() {
  Guarded("opening the store page", [] { UrlOpener::Get().Open(std::string(kStorePage) + kApplicationId); });
  // Runs after the guarded call, so the bow progression follows even when the store page fails to
  // open.
  CloseRateUsDialogue();
}

void RateUsManager::CloseRateUsDialogue() {
  if (BowUnlockProgressionManager* b = BowUnlockProgressionManager::instance) b->OpenBowProgression();
}

}  // namespace wb
