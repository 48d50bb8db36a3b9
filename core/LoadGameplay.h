#pragma once
// LoadGameplay: the short loading screen between two gameplay loads ("LoadingScene"). It loads
// the gameplay scene in the background with activation held back and fills its bar in 1 s; only
// when the bar is full may the scene activate, so it is never entered before 1 s has passed.

#include <memory>
#include <string>

#include "platform/Scene.h"

namespace wb {

class Image;

class LoadGameplay : public Component {
  WB_COMPONENT(LoadGameplay)
 public:
  std::string SceneToLoad = "Gameplay";
  Ref<Image> FillBar;
  std::shared_ptr<AsyncOperation> asyncOperation;

  void Awake() override { StartCoroutine(LoadRoutine()); }
  void LoadGamePlayScene();  // the bar has filled

 private:
  Routine LoadRoutine();
  Routine AllowActivation();
  RoutineHandle allowCor_;
};

}  // namespace wb
