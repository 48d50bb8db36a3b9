#include "battlefield/CurrencyAnimationHandler.h"

#include <algorithm>
#include <array>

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
  StopCoroutine(counting_);  // the end screens count the balance themselves
  LaunchCoins(InitialPosition, TargetPos, Scale, Coins.size());
  if (GameManager* gm = GameManager::instance) gm->ShowCoinParticle();
}

void CurrencyAnimationHandler::LaunchCoins(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale, size_t count) {
  count = std::min(count, Coins.size());
  // The scatter is looks only: it draws from the cosmetic stream, never the game's.
  Rng& rng = Random::Cosmetic();
  for (size_t i = 0; i < Coins.size(); ++i) {
    GameObject* coin = Coins[i];
    if (!coin) continue;
    if (i >= count) {
      coin->SetActive(false);
      continue;
    }
    float d = 0.04f * float(i);
    coin->SetActive(true);
    Transform& t = coin->transform();
    t.SetParent(CoinParent.get(), false);
    float r1 = rng.Range(-50.0f, 50.0f), r2 = rng.Range(-50.0f, 50.0f);
    t.SetLocalPosition({InitialPosition.x + r1, InitialPosition.y + r2, InitialPosition.z});
    Tweens::Pause(&t);
    t.SetParent(CoinTarget.get(), true);
    t.SetLocalScale(Vector3::one() * 0.225f);
    t.SetLocalEulerAngles(Vector3::zero());
    Tweens::LocalMove(&t, TargetPos, 1).SetDelay(d).SetEase(Ease::Linear);
    Tweens::Scale(&t, Scale, 1).SetDelay(d).SetEase(Ease::Linear);
    StartCoroutine(OnOffObj(coin, false, d + 1));
  }
  // A new run restarts the refresh, so an earlier run's refresh never lands mid-count.
  StopCoroutine(refresh_);
  refresh_ = StartCoroutine(DelayUdateUI(FlightSeconds(count)));
}

float CurrencyAnimationHandler::FlightSeconds(size_t count) {
  return 0.04f * float(count) + 1;
}

void CurrencyAnimationHandler::FlyCoinsToCounter(Vector3 world, int from, int to) {
  // Where the payer shows on screen, in the coins' start container's canvas units.
  Vector3 start = Vector3::zero();
  RectTransform* parent = CoinParent ? CoinParent->GetComponent<RectTransform>() : nullptr;
  Vector2 at;
  if (parent && UIManager::CanvasOffsetOf(world, *parent, {0.5f, 0.5f}, at)) start = {at.x, at.y, 0};
  // One coin a coin paid, up to the pool: a head shot's single coin flies alone.
  size_t count = size_t(std::clamp(to - from, 1, int(Coins.size())));
  LaunchCoins(start, Vector3::zero(), Vector3::one() * kInPlayCoinScale, count);
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->GameplayCoinText) return;
  // The counter keeps the old balance until the first coin lands, then steps up with each. The
  // menu's balance text shares the counter's place, so both read the same at every step.
  StopCoroutine(counting_);
  counting_ = StartCoroutine(CountOnLanding({ui->GameplayCoinText, ui->CoinText}, from, to, count));
}

Routine CurrencyAnimationHandler::CountOnLanding(std::array<Ref<Text>, 2> texts, int from, int to, size_t count) {
  for (const Ref<Text>& text : texts) UIManager::SetText(text, std::to_string(from));
  co_await WaitForSeconds(1);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) co_await WaitForSeconds(0.04f);
    int shown = from + int((int64_t(to - from) * int64_t(i + 1)) / int64_t(count));
    for (const Ref<Text>& text : texts) {
      if (!text) continue;
      UIManager::SetText(text, std::to_string(shown));
      // A small bump of the number as each coin drops into it.
      Transform& t = text->transform();
      Tweens::Kill(&t);
      t.SetLocalScale(Vector3::one());
      Tweens::Scale(&t, Vector3::one() * kLandingBump, 0.06f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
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
