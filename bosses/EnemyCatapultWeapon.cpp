/*
 * Handles the catapult stone's two blasts, one for the gate and one for being struck by an arrow
 * in flight. A collision with an arrow sets stop and starts a coroutine that shows the blast,
 * tells the shoot handler, hides the stone and retires it 2 seconds later. ResetMe undoes this
 * before the stone is used again.
 */
#include "bosses/EnemyCatapultWeapon.h"

#include "bosses/EnemyCatapultWeaponShootHandler.h"
#include "bosses/RangedAttack.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace wb {

void EnemyCatapultWeapon::ResetMe() {
  RangedAttack::ParkExplosion(ExplosionParticle, ExplosionParticleParent);
  OnOffExplosionParticle(false);
  ResetMySelf();
  // A retirement still waiting out its 2 seconds would otherwise deactivate the stone after it had
  // been loaded again.
  StopCoroutine(HitInMidAirCor);
  OnOffMidAirExplosionParticle(false);
  stop = false;
  Tweens::Pause(&transform());
}

void EnemyCatapultWeapon::OnOffExplosionParticle(bool value) {
  if (ExplosionParticle.empty()) return;
  RangedAttack::SwitchExplosion(ExplosionParticle, transform(), value);
  if (value && SoundManager::instance) SoundManager::instance->PlayExplosionSound(ExplosionSound);
}

void EnemyCatapultWeapon::OnOffMidAirExplosionParticle(bool value) {
  RangedAttack::SwitchEmission(MidAirExplosionParticle, value);
}

void EnemyCatapultWeapon::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  // The stop flag lets one arrow count per throw; later hits are ignored until ResetMe clears it.
  if (stop || !other || !other->CompareTag("Arrow")) return;
  stop = true;
  HitInMidAir();
}

void EnemyCatapultWeapon::HitInMidAir() {
  StopCoroutine(HitInMidAirCor);
  HitInMidAirCor = StartCoroutine(DelayHitInMidAir());
}

Routine EnemyCatapultWeapon::DelayHitInMidAir() {
  OnOffMidAirExplosionParticle(true);
  if (!MidAirExplosionParticle.empty())
    if (ParticleSystem* first = MidAirExplosionParticle.front()) {
      first->gameObject().SetActive(false);
      first->gameObject().SetActive(true);
    }
  SoundManager* sounds = SoundManager::instance;
  if (sounds) sounds->PlayExplosionSound(ExplosionSound);
  if (EnemyCatapultWeaponShootHandler* handler = ECWSH) handler->WeaponHitInMidAir();
  OnOffParticleTrail(false);
  // Hides the renderer but leaves the object active until the blast has had its 2 seconds.
  if (MeshRenderer* mesh = mesh_) mesh->SetEnabled(false);
  // It can no longer reach the gate: the stone is gone, only its blast is left.
  if (Collider* c = col) c->SetEnabled(false);
  if (sounds) sounds->PlayCatapultWeaponDoorHitSound(AS);
  co_await WaitForSeconds(2);
  // Made visible again just before deactivation, so the stone isn't still hidden on its next use.
  if (MeshRenderer* mesh = mesh_) mesh->SetEnabled(true);
  gameObject().SetActive(false);
}

}  // namespace wb
