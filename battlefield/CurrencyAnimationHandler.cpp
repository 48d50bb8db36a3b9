#include "battlefield/CurrencyAnimationHandler.h"

#include "core/GameCurrencyHandler.h"
#include "core/GameManager.h"
#include "interface/UIManager.h"
#include "platform/Effects.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace wb {

void CurrencyAnimationHandler::Awake() {
  instance = this;
  Coins.clear();
  if (!CoinPrefab) return;
  for (int i = 0; i < CoinTotalCreation; ++i) {
    GameObject* coin = Instantiate(*CoinPrefab, Vector3::zero(), Quaternion::identity(), CoinParent.get());
    if (!coin) continue;
    coin->SetActive(false);
    Coins.push_back(coin);
  }
}

void CurrencyAnimationHandler::RunGemAnimation(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale) {
  LaunchCoins(InitialPosition, TargetPos, Scale);
  if (GameManager* gm = GameManager::instance) gm->ShowCoinParticle();
}

void CurrencyAnimationHandler::LaunchCoins(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale) {
  for (size_t i = 0; i < Coins.size(); ++i) {
    GameObject* coin = Coins[i];
    if (!coin) continue;
    float d = 0.04f * float(i);
    coin->SetActive(true);
    Transform& t = coin->transform();
    t.SetParent(CoinParent.get(), false);
    t.SetLocalPosition({InitialPosition.x + Random::Range(-50.0f, 50.0f), InitialPosition.y + Random::Range(-50.0f, 50.0f),
                        InitialPosition.z});
    Tweens::Pause(&t);
    t.SetParent(CoinTarget.get(), true);
    t.SetLocalScale(Vector3::one() * 0.225f);
    t.SetLocalEulerAngles(Vector3::zero());
    Tweens::LocalMove(&t, TargetPos, 1).SetDelay(d).SetEase(Ease::Linear);
    Tweens::Scale(&t, Scale, 1).SetDelay(d).SetEase(Ease::Linear);
    StartCoroutine(OnOffObj(coin, false, d + 1));
  }
  StartCoroutine(DelayUdateUI(0.04f * float(Coins.size()) + 1));
}

void CurrencyAnimationHandler::FlyCoinsToCounter(Vector3 world, int from, int to) {
  // Where the payer shows on screen, in the coins' start container's canvas units.
  Vector3 start = Vector3::zero();
  GameManager* gm = GameManager::instance;
  Camera* camera = gm && gm->cam ? gm->cam.get() : Camera::main();
  RectTransform* parent = CoinParent ? CoinParent->GetComponent<RectTransform>() : nullptr;
  if (camera && parent) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    Vector2 centre = parent->screenRect().center();
    Canvas* canvas = parent->canvas();
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    if (screen.z > 0) start = {(screen.x - centre.x) / scale, (screen.y - centre.y) / scale, 0};
  }
  LaunchCoins(start, Vector3::zero(), Vector3::one() * kInPlayCoinScale);
  UIManager* ui = UIManager::instance;
  if (ui && ui->GameplayCoinText) {
    UIManager::SetText(ui->GameplayCoinText, std::to_string(from));
    ui->UpdateUIAnimation(float(from), float(to), ui->GameplayCoinText, 0.04f * float(Coins.size()) + 1,
                          kCounterTweenId);
  }
}

Routine CurrencyAnimationHandler::OnOffObj(Ref<GameObject> obj, bool value, float time) {
  co_await WaitForSeconds(time);
  if (obj) obj->SetActive(value);
}

Routine CurrencyAnimationHandler::DelayUdateUI(float time) {
  co_await WaitForSeconds(time);
  if (GameCurrencyHandler* wallet = GameCurrencyHandler::instance) wallet->InvokeUpdate();
}

}  // namespace wb
