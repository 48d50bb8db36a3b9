#pragma once
// CurrencyAnimationHandler: the coins that fly to the coin counter, on the end screens and in
// play from a chest or coin target that paid. A small pool of interface coins is made once per
// scene; every run restarts all of them, and when the last has landed the wallet's display
// refresh is raised. In play the counter ticks up from the old balance while they fly.

#include <vector>

#include "platform/Scene.h"

namespace wb {

class CurrencyAnimationHandler : public Component {
  WB_COMPONENT(CurrencyAnimationHandler)
 public:
  static inline Ref<CurrencyAnimationHandler> instance;

  Ref<GameObject> CoinPrefab;  // template of one interface coin
  int CoinTotalCreation = 4;   // coins in the pool
  Ref<Transform> CoinParent;   // where the coins start
  Ref<Transform> CoinTarget;   // where they land (the coin counter)
  std::vector<Ref<GameObject>> Coins;

  void Awake() override;
  // Positions are local: the start under CoinParent, the end under CoinTarget.
  void RunGemAnimation(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale);
  // Coins from where `world` shows on screen to the counter, which counts from `from` to `to`.
  void FlyCoinsToCounter(Vector3 world, int from, int to);
  static constexpr int kCounterTweenId = 41;
  static constexpr float kInPlayCoinScale = 0.7f;  // of the counter's coin icon

  Routine OnOffObj(Ref<GameObject> obj, bool value, float time);
  Routine DelayUdateUI(float time);

 private:
  void LaunchCoins(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale);
};

}  // namespace wb
