#pragma once
// CurrencyAnimationHandler: the coins that fly to the coin counter on the end screens. A small
// pool of interface coins is made once per scene; every run restarts all of them, and when the
// last has landed the wallet's display refresh is raised.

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

  Routine OnOffObj(Ref<GameObject> obj, bool value, float time);
  Routine DelayUdateUI(float time);
};

}  // namespace wb
