#include "player/LaunchAim.h"

#include "battlefield/HitableObjectEarnCoins.h"
#include "battlefield/TrapOfGravity.h"
#include "battlefield/TreasureInfo.h"
#include "enemies/AnimatorController.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "player/BallisticArc.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"

namespace wb {


int LaunchAim::ViewMask() const {
  // Arrows fly through some layers (an enemy's walking capsule around its body parts); the view
  // looks through them too, or the shot would land on the capsule in front of a head.
  int mask = layerMask;
  if (arrowLayer >= 0)
    for (int l = 0; l < 32; ++l)
      if (Physics::GetIgnoreLayerCollision(arrowLayer, l)) mask &= ~(1 << l);
  return mask;
}

void LaunchAim::Aim() {
  if (!view || !launchPoint) return;
  const Transform& cam = *view;
  // The straight pose: this object's up axis along the view, which the launch point turns into
  // its forward axis.
  const Quaternion straight = cam.rotation() * Quaternion::Euler(90, 0, 0);
  PlayerManager* pm = PlayerManager::instance;
  const PlayerController* bow = pm && pm->currentplayer ? pm->currentplayer.get() : PC.get();
  // From the lift to the end of the shoot clip the aim holds: the volley leaves a few frames
  // after the finger, at what the player saw when letting go.
  if (PC && PC->AC && PC->AC->animator && PC->AC->animator->GetInteger(AnimatorController::kPhase) == 1) return;
  const float speed = bow ? float(bow->ArrowForce) : 0;
  const float g = -Physics::gravity.y;
  const int mask = ViewMask();
  Vector3 eye = cam.position(), look = cam.forward();
  target_ = eye + look * lookDistance;
  // The first solid surface, or a trigger that is an arrow's target (a chest, a coin target, a
  // trap's load); other triggers (the gate area, path markers, trees) are looked through.
  float nearest = lookDistance;
  Physics::RaycastAllNonAlloc(eye, look, hits_, lookDistance, mask, QueryTriggerInteraction::Collide);
  for (const RaycastHit& hit : hits_) {
    if (hit.distance >= nearest || !hit.collider) continue;
    GameObject& o = hit.collider->gameObject();
    if (hit.collider->isTrigger() && !o.GetComponent<TreasureInfo>() && !o.GetComponent<HitableObjectEarnCoins>() &&
        !o.GetComponent<TrapOfGravity>())
      continue;
    nearest = hit.distance;
    target_ = hit.point;
  }
  if (speed <= 0) {
    transform().SetRotation(straight);
    return;
  }
  const Vector3 from = launchPoint->position();
  Vector3 d;
  if (auto arc = BallisticArc::Solve(from, target_, speed, g)) {
    d = arc->direction;
  } else {
    // Out of reach: the farthest shot over the ground below the stand.
    RaycastHit ground;
    float drop = Physics::Raycast(from, Vector3::down(), ground, 100, mask) ? ground.distance : from.y;
    d = BallisticArc::Farthest(from, target_, speed, g, drop);
  }
  transform().SetRotation(Quaternion::FromToRotation(look, d) * straight);
}

}  // namespace wb
