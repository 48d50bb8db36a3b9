#include "content/Scenes.h"

#include <memory>
#include <vector>

#include "battlefield/CurrencyAnimationHandler.h"
#include "content/EntranceAnimations.h"
#include "content/IndicatorBuilder.h"
#include "interface/OffScreenIndicator.h"
#include "content/InterfaceBuilder.h"
#include "content/LevelTemplates.h"
#include "content/LoadingScreen.h"
#include "content/PlayerRig.h"
#include "content/ProgressionInterface.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyTemplates.h"
#include "core/AllReferenceManager.h"
#include "core/BonusLevelManager.h"
#include "core/GameCurrencyHandler.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/LoadGameplay.h"
#include "core/Loading.h"
#include "core/UpdateManager.h"
#include "enemies/EnemyManager.h"
#include "interface/SettingManager.h"
#include "interface/GamePause.h"
#include "interface/SoundManager.h"
#include "interface/TapToPlay.h"
#include "interface/UIManager.h"
#include "platform/Effects.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "player/PlayerManager.h"
#include "progression/BowSkinManager.h"
#include "progression/BowUnlockProgressionManager.h"
#include "progression/ChestUpgradeManager.h"
#include "progression/RewardedVideoRewardsManager.h"
#include "progression/UpgradesManager.h"
#include "services/AdsManager.h"
#include "services/CustomAnaltyics.h"
#include "services/MyNotificationManager.h"
#include "services/QuilloryCrossPromoUIHandler.h"
#include "services/RateUsManager.h"

namespace wb {

namespace {

// What one gameplay build hands from step to step (the scene is not running yet, so nothing can
// be found by name or instance until it goes live).
struct GamePlayParts {
  Ref<GameKeys> keys;
  Ref<UpdateManager> updates;
  Ref<LevelManager> levels;
  Ref<UIManager> ui;
  Ref<Canvas> mainCanvas;
  Ref<Camera> cam;
  Ref<GameObject> secondcam, light;
  std::vector<Ref<GameObject>> bows;  // the bow models on the archer
};

void BuildStartup();
void BuildLoadingScene();
void BuildGamePlayManagers(GamePlayParts& parts);
void BuildGamePlayLevel(GamePlayParts& parts);
void BuildGamePlayInterface(GamePlayParts& parts);
void BuildGamePlayFlow(GamePlayParts& parts);

}  // namespace

void Scenes::Register(Runtime& runtime) {
  runtime.RegisterScene(Startup, [](SceneBuild& b) { b.Step(BuildStartup); });
  runtime.RegisterScene(LoadingScene, [](SceneBuild& b) { b.Step(BuildLoadingScene); });
  runtime.RegisterScene(GamePlay, [](SceneBuild& b) {
    auto parts = std::make_shared<GamePlayParts>();
    b.Step([parts] { BuildGamePlayManagers(*parts); });
    b.Step([parts] { BuildGamePlayLevel(*parts); });
    b.Step([parts] { BuildGamePlayInterface(*parts); });
    b.Step([parts] { BuildGamePlayFlow(*parts); });
  });
}

namespace {

void BuildStartup() {
  Image* fill = LoadingScreen::Build("LOADING");
  GameObject* go = GameObject::Create("Loading");
  Loading& loading = go->AddComponent<Loading>();
  loading.SceneToLoad = Scenes::GamePlay;
  loading.Fill = fill;
  GameObject* ads = GameObject::Create("AdsManager");
  ads->AddComponent<AdsManager>().loading = &loading;
  GameObject::Create("MyNotificationManager")->AddComponent<MyNotificationManager>();
}

void BuildLoadingScene() {
  Image* fill = LoadingScreen::Build("LOADING");
  LoadGameplay& load = GameObject::Create("LoadGameplay")->AddComponent<LoadGameplay>();
  load.SceneToLoad = Scenes::GamePlay;
  load.FillBar = fill;
}

// The progress keys come first: everything after reads progress when it wakes.
void BuildGamePlayManagers(GamePlayParts& parts) {
  GameKeys& keys = GameObject::Create("GameKeys")->AddComponent<GameKeys>();
  parts.keys = &keys;
  parts.updates = &GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
  GameObject::Create("GameCurrencyHandler")->AddComponent<GameCurrencyHandler>().GK = &keys;
  // Every enemy lives under it; its kind templates come with the enemy content.
  EnemyManager& enemies = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
  EnemyTemplates::Get().FillEnemyManager(enemies);
  SoundBanks::FillSoundManager(GameObject::Create("SoundManager")->AddComponent<SoundManager>());
}

void BuildGamePlayLevel(GamePlayParts& parts) {
  LevelManager& levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  parts.levels = &levels;
  LevelTemplates::Get(&EnemyTemplates::MakeLevelEnemy).FillLevelManager(levels);
  GameObject::Create("AllReferenceManager")->AddComponent<AllReferenceManager>().levelmanager = &levels;

  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<Light>().type = LightType::Directional;
  light->transform().SetEulerAngles({50, -30, 0});
  parts.light = light;

  // The archer's rig, the arrow pools and the container of flying arrows.
  PlayerRig::Parts player = PlayerRig::Build();
  parts.cam = player.camera;
  for (GameObject* bow : player.bows) parts.bows.push_back(bow);
  GameObject* second = GameObject::Create("SecondCamera", &player.camera->transform());
  Camera& secondCam = second->AddComponent<Camera>();
  secondCam.depth = 1;
  secondCam.clearFlags = CameraClearFlags::Depth;
  // It sees no layer of its own yet: with every layer it would draw the whole field a second
  // time over the first, blending trails, particles and the path line twice.
  secondCam.cullingMask = 0;
  parts.secondcam = second;
}

void BuildGamePlayInterface(GamePlayParts& gameplay) {
  UIManager& ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  gameplay.ui = &ui;
  InterfaceParts parts = InterfaceBuilder::Build(ui);
  EntranceAnimations::Add(ui);
  gameplay.mainCanvas = parts.mainCanvas;
  CurrencyAnimationHandler& coins = GameObject::Create("CurrencyAnimationHandler")->AddComponent<CurrencyAnimationHandler>();
  coins.CoinPrefab = parts.coinTemplate;
  coins.CoinParent = parts.coinParent;
  coins.CoinTarget = parts.coinTarget;
  QuilloryCrossPromoUIHandler& promo =
      GameObject::Create("QuilloryCrossPromoUIHandler")->AddComponent<QuilloryCrossPromoUIHandler>();
  promo.CrossPromo = parts.crossPromo;
  GameObject::Create("EventCatcher")->AddComponent<TapToPlay>();
  GameObject::Create("SettingManager")->AddComponent<SettingManager>();
  GameObject::Create("GamePause")->AddComponent<GamePause>();
  OffScreenIndicator& markers = IndicatorBuilder::Build();
  // Markers stay between play's top bar and the gate's life bar, off the title, coins and life.
  if (ui.GamePlayDialogue)
    if (Transform* top = ui.GamePlayDialogue->transform().Find("GamePlayTopBar")) markers.clearOf.push_back(&top->gameObject());
  markers.clearOf.push_back(ui.GamePlayDoorHealthBarParent);
}

void BuildGamePlayFlow(GamePlayParts& parts) {
  GameObject* managers = GameObject::Create("GameManager");
  GameManager& gm = managers->AddComponent<GameManager>();
  gm.UI = parts.ui;
  gm.LM = parts.levels;
  gm.UM = parts.updates;
  gm.MyCanvas = parts.mainCanvas;
  gm.mainCanvas = parts.mainCanvas;
  gm.cam = parts.cam;
  // The end screens put the main canvas into the view: just past the near plane, so that the
  // archer's arms and bow, held close to the eyes, never cut into the panels.
  if (parts.mainCanvas && parts.cam) parts.mainCanvas->planeDistance = parts.cam->nearClipPlane * 1.2f;
  gm.secondcam = parts.secondcam;
  gm.MyDirectionaLight = parts.light;
  gm.BloodPrefab = EnemyTemplates::Get().Blood;
  gm.WaterSplashPrefab = PlayerRig::WaterSplashTemplate();
  if (parts.ui) InterfaceBuilder::Bind(*parts.ui, gm);

  managers->AddComponent<RewardedVideoRewardsManager>();
  managers->AddComponent<CustomAnaltyics>();
  managers->AddComponent<RateUsManager>();
  managers->AddComponent<BonusLevelManager>();
  UpgradesManager& upgrades = managers->AddComponent<UpgradesManager>();
  upgrades.HandTutorialPrefab = ProgressionInterface::HandTemplate();
  ChestUpgradeManager& chest = managers->AddComponent<ChestUpgradeManager>();
  chest.UpgradesManager_ = &upgrades;
  BowSkinManager& skins = managers->AddComponent<BowSkinManager>();
  skins.BowsSkin = parts.bows;
  BowUnlockProgressionManager& progression = managers->AddComponent<BowUnlockProgressionManager>();
  if (parts.ui) ProgressionInterface::Bind(*parts.ui, upgrades, chest, skins, progression);
  // Every interface button of the scene, on whichever canvas, answers a tap with the soft click,
  // whatever else it does.
  Scene* scene = managers->scene();  // the scene being built, which may not be active yet
  for (GameObject* root : scene ? scene->GetRootGameObjects() : std::vector<GameObject*>{})
    for (Button* button : root->GetComponentsInChildren<Button>(true))
      button->onClick.AddListener([] {
        if (SoundManager* sounds = SoundManager::instance) sounds->PlayButtonTapSound();
      });
}

}  // namespace

}  // namespace wb
