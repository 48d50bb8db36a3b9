#include "player/AxeArrow.h"

#include "enemies/EnemyController.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "player/ArrowSkinManager.h"

namespace wb {

void AxeArrow::BeforeExplosiveReset() { StraightenMesh(); }

void AxeArrow::ThunderEffect(EnemyController* enemy, float) {
  if (mesh_) Tweens::Kill(&mesh_->transform());
  if (ArrowSkinManager* skins = ArrowSkinManager::instance) skins->AxeArrowThunderEffect(*this, 0);
  if (!enemy || !enemy->GetComponent<Rigidbody>()) return;
  // Only bodies that the ragdoll has made dynamic move; living bones follow their animation.
  const Vector3 push = transform().forward() * kKnockBack;
  for (const Ref<Rigidbody>& rb : enemy->rigidID)
    if (rb) rb->AddForce(push, ForceMode::Force);
}

}  // namespace wb
