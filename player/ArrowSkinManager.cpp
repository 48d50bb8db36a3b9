/*
 * Fills a pool of inactive copies for each template at startup, then turns a kind index or an
 * arrow's flags into damage, names, timing and effects. Damage and names go by index, while launch
 * and hit effects go by the flags on the arrow itself, so a template's flags must agree with its
 * place in ArrowsPrefab. Hits are handed to the arrow's own effect components. Blasts run as
 * coroutines on this manager, with the handle kept in the arrow.
 */
#include "player/ArrowSkinManager.h"

#include <cmath>

#include "bosses/EnemyBallistaWeapon.h"
#include "bosses/EnemyCatapultWeapon.h"
#include "bosses/EnemySpiderWeapon.h"
#include "core/GameKeys.h"
#include "enemies/EnemyController.h"
#include "platform/Effects.h"
#include "platform/Tween.h"
#include "player/AxeArrow.h"
#include "player/FireArrow.h"
#include "player/FlurryArrow.h"
#include "player/GrenadeArrow.h"
#include "player/NukeArrow.h"
#include "player/PoisonArrow.h"
#include "player/RockArrow.h"
#include "player/ThunderArrow.h"

namespace wb {

namespace {
int StoredArrowSkin() { return GameKeys::instance ? GameKeys::instance->GetArrowSkin() : 0; }
// Without GameKeys the count is 1, which gives the nuke its full 30 damage.
int StoredArrowCount() {
  GameKeys* keys = GameKeys::instance;
  return keys ? keys->GetArrowsUpgrades(keys->GetArrowSkin()) : 1;
}
}  // namespace

void ArrowSkinManager::Awake() {
  instance = this;
  CreatePools();
  SetArrowSkinIndex();
}

void ArrowSkinManager::CreatePools() {
  arrowsList.assign(ArrowsPrefab.size(), ArrowInfoStruct{});
  Transform& parent = transform();
  const Vector3 at = parent.position();
  for (size_t i = 0; i < ArrowsPrefab.size(); ++i) {
    ArrowInfo* prefab = ArrowsPrefab[i];
    // A missing template leaves an empty pool at its index, so later kinds keep theirs.
    if (!prefab) continue;
    // Copies of an inactive template start inactive and cost nothing until they are shot.
    prefab->gameObject().SetActive(false);
    std::vector<Ref<ArrowInfo>>& pool = arrowsList[i].arrows;
    // The clamp matters because a negative count cast to size_t would become a huge reservation.
    pool.reserve(size_t(std::max(ListOfStockArrowsCount, 0)));
    for (int n = 0; n < ListOfStockArrowsCount; ++n) {
      ArrowInfo* copy = Instantiate(*prefab, at, Quaternion::identity());
      if (!copy) break;
      copy->transform().SetLocalScale(Vector3::one());
      copy->transform().SetParent(&parent);
      copy->gameObject().SetActive(false);
      pool.push_back(copy);
    }
  }
}

void ArrowSkinManager::SetArrowSkinIndex() { currentArrowIndex = StoredArrowSkin(); }

// Counts below 2, zero included, skip the division and give 30. Otherwise the share is rounded up
// before 12 is added: 2 arrows give 15 + 12 = 27, and 4 give 7.5, so 8 + 12 = 20.
int ArrowSkinManager::NukeDamage(int arrowCount) {
  if (arrowCount < 2) return 30;
  return int(std::ceil(30.0 / arrowCount)) + 12;
}

// The kind is the index last copied by SetArrowSkinIndex, while the nuke's count is read from
// storage on each call.
int ArrowSkinManager::GetCurrentArrowDamageNumber() const {
  switch (currentArrowIndex) {
    case 2: return NukeDamage(StoredArrowCount());
    case 3: return 8;
    case 4: return 10;
    case 5: return 14;
    case 6: return 18;
    default: return 1;  // normal, fire and any index past the named kinds
  }
}

std::string ArrowSkinManager::GetArrowsName(int index) {
  switch (index) {
    case 1: return "Fire Arrows";
    case 2: return "Nuke Arrows";
    case 3: return "Thunder Arrows";
    case 4: return "Flurry Arrows";
    case 5: return "Axe Arrows";
    case 6: return "Poison Arrows";
    default: return "Arrows";
  }
}

bool ArrowSkinManager::AMIArrowTypeThatDoNotNeedArrowShootVariation(const ArrowInfo& A) {
  return A.ArrowType.NukeArrow;
}

float ArrowSkinManager::ArrowsThatShootWithIntervals(const ArrowInfo& A) {
  // Tested first, so a template flagged both axe and nuke gets 0.01.
  if (A.ArrowType.FlurryArrow || A.ArrowType.AxeArrow) return 0.01f;
  if (A.ArrowType.NukeArrow) return 0.175f;
  return 0;
}

void ArrowSkinManager::ArrowWhenShoot(ArrowInfo& A) {
  if (!A.ArrowType.AxeArrow || !A.mesh_) return;
  // End over end, 180 degrees per 0.2 s, for as long as it flies.
  Transform& mesh = A.mesh_->transform();
  // The spin loops without end, so a reused arrow may still carry the last one; it is killed
  // before the start angle is set.
  Tweens::Kill(&mesh);
  mesh.SetLocalEulerAngles(AxeArrow::kSpinStart);
  Tweens::LocalRotate(&mesh, Vector3{180, 0, 90}, 0.2f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
}

// The flag chooses which component to look for, and an arrow without that component skips the
// effect silently.
void ArrowSkinManager::EffectOfArrowDamage(ArrowInfo& A, bool hitOnEnemy, EnemyController* enemy,
                                           EnemyDemage* enemyDamage) {
  const ArrowInfo::Types& t = A.ArrowType;
  GameObject& o = A.gameObject();
  if (t.FireArrow)
    if (auto* k = o.GetComponent<FireArrow>()) k->Detonate(1);
  if (t.NukeArrow)
    if (auto* k = o.GetComponent<NukeArrow>()) k->Detonate(0);
  if (t.FlurryArrow)
    if (auto* k = o.GetComponent<FlurryArrow>()) k->Detonate(0);
  if (t.PoisonArrow)
    if (auto* k = o.GetComponent<PoisonArrow>()) k->PoisonArrowHitEnemy(enemy, enemyDamage, 0.25f);
  if (t.ThunderArrow)
    if (auto* k = o.GetComponent<ThunderArrow>()) {
      // Set before ThunderTime, which is passed only the hit flag. A null enemy also overwrites
      // the one left from an earlier hit.
      k->MyEnemyHit = enemy;
      k->ThunderTime(hitOnEnemy);
    }
  if (t.AxeArrow)
    if (auto* k = o.GetComponent<AxeArrow>()) k->ThunderEffect(enemy, 0);
  if (t.RockArrow)
    if (auto* k = o.GetComponent<RockArrow>()) k->RockEffect();
  if (t.GrenadeArrow)
    if (auto* k = o.GetComponent<GrenadeArrow>()) k->ThrowGrenade();
}

// Stopping the pending blast first keeps one arrow from having two running. The new one belongs to
// the manager, so it isn't tied to the arrow's object staying active.
void ArrowSkinManager::StartBlast(ExplosiveArrow& A, const ExplosiveArrow::BlastRow& row, float time) {
  A.StopDetonateCor();
  A.DetonateCor = StartCoroutine(ExplosiveArrow::Blast(&A, row, time, nullptr, nullptr));
}

void ArrowSkinManager::NukeArrowDetonate(NukeArrow& f, float time) { StartBlast(f, ExplosiveArrow::kNuke, time); }
void ArrowSkinManager::FlurryArrowDetonate(FlurryArrow& f, float time) { StartBlast(f, ExplosiveArrow::kFlurry, time); }
void ArrowSkinManager::AxeArrowThunderEffect(AxeArrow& f, float time) { StartBlast(f, ExplosiveArrow::kAxe, time); }

// The enemies' weapons switch on their own explosions at the gate; none of those weapons carries
// an effect component yet, so there is nothing to switch on.
void ArrowSkinManager::EnemyWeaponHitOnDoor(ArrowInfo& A) {
  // Unlike the separate tests in EffectOfArrowDamage, this chain ends at the first flag set, so
  // one weapon switches on one explosion at most.
  if (A.ArrowType.SpiderShootWeapon) {
    if (auto* ball = A.GetComponent<EnemySpiderWeapon>()) ball->OnOffExplosionParticle(true);
  } else if (A.ArrowType.EnemyBallistaWeapon) {
    if (auto* bolt = A.GetComponent<EnemyBallistaWeapon>()) bolt->OnOffExplosionParticle(true);
  } else if (A.ArrowType.EnemyCatapultWeapon) {
    if (auto* stone = A.GetComponent<EnemyCatapultWeapon>()) stone->OnOffExplosionParticle(true);
  }
}

}  // namespace wb
