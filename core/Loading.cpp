/*
 * LoadRoutine starts the load and the bar independently, while LoadGamePlayScene, called from
 * outside, starts the coroutine that releases activation.
 */
#include "core/Loading.h"

#include "platform/Tween.h"
#include "platform/Ui.h"

namespace wb {

Routine Loading::LoadRoutine() {
  co_await NextFrame();
  asyncOperation = SceneManager::LoadSceneAsync(SceneToLoad);
  if (asyncOperation) asyncOperation->allowSceneActivation = false;
  if (Image* fill = Fill) {
    Tweens::FillAmount(fill, [fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, 1, Speed)
        .SetEase(Ease::Linear);
  }
}

void Loading::LoadGamePlayScene() {
  // A second ready event finds the handle set and starts nothing.
  if (!allowCor_) allowCor_ = StartCoroutine(AllowActivation());
}

Routine Loading::AllowActivation() {
  // The ready event may come before the load has begun.
  auto started = [this] { return asyncOperation != nullptr; };
  // LoadRoutine sets asyncOperation a frame after Awake; until then there is nothing to poll.
  co_await WaitUntil(started);
  while (!asyncOperation->isDone) {
    if (asyncOperation->progress >= 0.9f) asyncOperation->allowSceneActivation = true;
    co_await NextFrame();
  }
}

}  // namespace wb
