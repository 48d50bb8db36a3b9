#pragma once
// ArrowSkinManager: the arrow kinds. It owns one template per kind (indexed by the stored
// "ArrowSkin"), builds a pool of ready arrows for every kind when the scene starts, and answers
// every kind-dependent question: the kind's name, the damage number enemies take from it, whether
// its volley goes with intervals or without spread, what it does when shot and when it hits.
// The launcher walks the pool of the current kind; the pools live as long as the scene.

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "player/ArrowInfo.h"
#include "player/ExplosiveArrow.h"

namespace wb {

class AxeArrow;
class EnemyController;
class EnemyDemage;
class ExplosiveArrow;
class FlurryArrow;
class NukeArrow;

class ArrowSkinManager : public Component {
  WB_COMPONENT(ArrowSkinManager)
 public:
  struct ArrowInfoStruct {
    std::vector<Ref<ArrowInfo>> arrows;  // one kind's pooled arrows, in creation order
  };

  static inline Ref<ArrowSkinManager> instance;

  std::vector<Ref<ArrowInfo>> ArrowsPrefab;  // one template per kind, by kind index
  std::vector<ArrowInfoStruct> arrowsList;   // the pools, one per template
  int ListOfStockArrowsCount = 500;          // arrows made per kind
  int currentArrowIndex = 0;                 // the kind whose damage number is in use

  // Builds the pools, then picks up the current kind.
  void Awake() override;

  void SetArrowSkinIndex();                 // currentArrowIndex = stored "ArrowSkin"
  int GetCurrentArrowDamageNumber() const;  // per arrow hit and per blast contact
  static std::string GetArrowsName(int index);
  // The nuke kind's damage for a stored arrow count: fewer arrows hit harder.
  static int NukeDamage(int arrowCount);

  // ---- kind rules (read the template's flags) ----
  static bool AMIArrowTypeThatDoNotNeedArrowShootVariation(const ArrowInfo& A);  // nuke: no spread
  static float ArrowsThatShootWithIntervals(const ArrowInfo& A);                 // seconds between arrows
  void ArrowWhenShoot(ArrowInfo& A);                                            // at launch
  // The kind's hit effect; enemy and enemyDamage are null for a hit on the ground or a target.
  void EffectOfArrowDamage(ArrowInfo& A, bool hitOnEnemy, EnemyController* enemy = nullptr,
                           EnemyDemage* enemyDamage = nullptr);
  void EnemyWeaponHitOnDoor(ArrowInfo& A);

  // ---- the blasts run here; each restarts the arrow's pending one ----
  void NukeArrowDetonate(NukeArrow& f, float time);
  void FlurryArrowDetonate(FlurryArrow& f, float time);
  void AxeArrowThunderEffect(AxeArrow& f, float time);

 private:
  void CreatePools();
  void StartBlast(ExplosiveArrow& A, const ExplosiveArrow::BlastRow& row, float time);
};

}  // namespace wb
