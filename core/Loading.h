#pragma once
// Loading: the start-up screen. It loads the gameplay scene in the background with activation
// held back and fills its bar over `Speed` seconds whatever the load takes; the scene is let in
// only once the publishing service is ready (AdsManager calls LoadGamePlayScene) and the load
// has reached 0.9, even before the bar is full.

#include <memory>
#include <string>

#include "platform/Scene.h"

namespace wb {

class Image;

class Loading : public Component {
  WB_COMPONENT(Loading)
 public:
  std::string SceneToLoad = "Gameplay";
  Ref<Image> Fill;   // the progress bar, filled by its fill amount
  float Speed = 6;   // seconds the bar takes to fill
  std::shared_ptr<AsyncOperation> asyncOperation;

  void Awake() override { StartCoroutine(LoadRoutine()); }
  void LoadGamePlayScene();  // the publishing service is ready

 private:
  Routine LoadRoutine();
  Routine AllowActivation();
  RoutineHandle allowCor_;
};

}  // namespace wb
