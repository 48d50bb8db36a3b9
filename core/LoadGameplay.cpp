/*
 * One coroutine starts the held-back load and the bar's tween; the tween's end, or a missing bar,
 * starts a second that polls the load and releases activation.
 */
#include "core/LoadGameplay.h"

#include "platform/Tween.h"
#include "platform/Ui.h"

namespace wb {

Routine LoadGameplay::LoadRoutine() {
  co_await NextFrame();
  asyncOperation = SceneManager::LoadSceneAsync(SceneToLoad);
  if (asyncOperation) asyncOperation->allowSceneActivation = false;
  Image* bar = FillBar;
  if (!bar) {
    LoadGamePlayScene();  // no bar to wait for
    co_return;
  }
  Tweens::Kill(bar);
  bar->SetFillAmount(0);
  Tweens::FillAmount(bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); }, 1, 1)
      .SetEase(Ease::Linear)
      .OnComplete([this] { LoadGamePlayScene(); });
}

void LoadGameplay::LoadGamePlayScene() {
  // The handle makes repeated calls harmless: one polling coroutine at most is started.
  if (!allowCor_) allowCor_ = StartCoroutine(AllowActivation());
}

Routine LoadGameplay::AllowActivation() {
  auto started = [this] { return asyncOperation != nullptr; };
  co_await WaitUntil(started);
  while (!asyncOperation->isDone) {
    // The flag is raised at 0.9, yet polling goes on until isDone.
    if (asyncOperation->progress >= 0.9f) asyncOperation->allowSceneActivation = true;
    co_await NextFrame();
  }
}

}  // namespace wb
