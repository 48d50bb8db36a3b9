#pragma once
// CurrencyAnimationHandler: the coins that fly to the coin counter, on the end screens and in
// play from a chest or coin target that paid. A small pool of interface coins is made once per
// scene; every run restarts all of them, and when the last has landed the wallet's display
// refresh is raised. In play the counter ticks up from the old balance while they fly.

#include <array>
#include <vector>

#include "platform/Scene.h"
#include "platform/Ui.h"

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
  // Coins from where `world` shows on screen to the counter: one per coin paid (up to the pool);
  // the counter shows `from` until the first lands and steps up to `to` as they land.
  void FlyCoinsToCounter(Vector3 world, int from, int to);
  static float FlightSeconds(size_t count);  // from the launch to the refresh, the last coin in
  static constexpr float kInPlayCoinScale = 0.7f;  // of the counter's coin icon
  static constexpr float kLandingBump = 1.2f;      // the counter's scale as a coin lands

  Routine OnOffObj(Ref<GameObject> obj, bool value, float time);
  Routine DelayUdateUI(float time);

 private:
  // The first `count` coins of the pool fly; the rest stay hidden.
  void LaunchCoins(Vector3 InitialPosition, Vector3 TargetPos, Vector3 Scale, size_t count);
  Routine CountOnLanding(std::array<Ref<Text>, 2> texts, int from, int to, size_t count);
  RoutineHandle refresh_, counting_;
};

}  // namespace wb
