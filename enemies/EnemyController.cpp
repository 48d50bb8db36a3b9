/*
 * Walks an enemy towards its waypoint, lets it fall when its ground probe misses, and carries it
 * from the first hit to its removal. Creation collects the bodies and colliders and then puts an
 * EnemyDemage receiver on each body found, so damage from explosions and poison can be passed to a
 * receiver, which calls back into EnemyDeath when the enemy is finished. EnemyDeath sets
 * ExpolsionDeath and dead, the two flags that the movement and damage code test before acting.
 * Timed effects run as coroutines, with handles kept for poison and push-back so a new one
 * replaces the old.
 */
#include "enemies/EnemyController.h"

#include <algorithm>

#include "bosses/EnemyCatapultController.h"
#include "core/GameKeys.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "core/UpdateManager.h"
#include "enemies/AnimatorController.h"
#include "enemies/EnemyDemage.h"
#include "enemies/EnemyManager.h"
#include "interface/OffScreenIndicator.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "player/ArrowSkinManager.h"
#include "player/PoisonArrow.h"

namespace wb {

namespace {

LevelInfo* CurrentLevel() {
  return LevelManager::instance ? LevelManager::instance->CurrentLevel.get() : nullptr;
}

// Null when the wrapper or its animator is gone, which is normal after a ragdoll death has
// destroyed the animator.
Animator* AnimatorOf(const EnemyController& ec) {
  AnimatorController* ac = ec.AC;
  return ac ? ac->animator.get() : nullptr;
}

}  // namespace

// ---- creation and enabling ----

void EnemyController::MyAwake() {
  GetAllCharacterJoint();
  // The joint search has to come first: this call and ApplyScript both loop over the rigidID list
  // it fills. The bodies start kinematic so that animation, not physics, moves the bones.
  OnOffRigibodies(true);
  ApplyScript();
  Hits = 0;
  MyBloodList.clear();
  CreateMyBloodParticleSystem();
}

void EnemyController::GetAllCharacterJoint() {
  rigidID.clear();
  characterJointID.clear();
  capsuleColliderID.clear();
  BoxColliderID.clear();
  Animator* animator = AnimatorOf(*this);
  if (!animator) animator = GetComponentInChildren<Animator>(true);
  if (animator) {
    // Only bodies under the animator's object are listed. With the animator on a child model, the
    // root's own body stays out of rigidID, which is why death and removal handle rig separately.
    for (Rigidbody* r : animator->gameObject().GetComponentsInChildren<Rigidbody>(true)) rigidID.push_back(r);
    for (CharacterJoint* j : animator->gameObject().GetComponentsInChildren<CharacterJoint>(true)) characterJointID.push_back(j);
  }
  // Colliders are gathered from the whole enemy, root included, unlike the bodies and joints
  // above.
  for (CapsuleCollider* c : gameObject().GetComponentsInChildren<CapsuleCollider>(true)) {
    c->SetMaterial(physicMaterial);
    capsuleColliderID.push_back(c);
  }
  for (BoxCollider* c : gameObject().GetComponentsInChildren<BoxCollider>(true)) {
    c->SetMaterial(physicMaterial);
    BoxColliderID.push_back(c);
  }
  if (MyType.isEnemyTheDragonBoss())
    for (Rigidbody* r : rigidID) r->SetMass(150);
}

void EnemyController::OnOffRigibodies(bool value) {
  for (Rigidbody* r : rigidID) {
    if (!r) continue;
    r->SetIsKinematic(value);
    r->SetUseGravity(!value);
  }
}

void EnemyController::ApplyScript() {
  bool catchingShield = MyType.isSpartanWithShieldThatDeflectsArrows();
  for (Rigidbody* r : rigidID) {
    if (!r) continue;
    // Arrows in the spartan's shield are caught there (ShieldHandler), never body damage.
    if (catchingShield && Shield && &r->transform() == Shield.get()) continue;
    // A piece a subclass has wired already keeps its one receiver: two would count every hit twice.
    EnemyDemage* existing = r->GetComponent<EnemyDemage>();
    EnemyDemage& part = existing ? *existing : r->gameObject().AddComponent<EnemyDemage>();
    part.EC = this;
    part.Head = r->gameObject().CompareTag("Head");
  }
  // This sets up a receiver the shield already has, either from the loop above or from a subclass,
  // and adds none. Head is forced off so a hit on the shield can't count as a head shot.
  if (Shield && !catchingShield) {
    if (EnemyDemage* part = Shield->GetComponent<EnemyDemage>()) {
      part->Head = false;
      part->EC = this;
      part->Shield = true;
    }
  }
}

void EnemyController::CreateMyBloodParticleSystem() {
  GameManager* gm = GameManager::instance;
  GameObject* blood = gm ? gm->BloodPrefab.get() : nullptr;
  if (!blood) return;
  // The copies are made once and start inactive; GetMyBloodParticle hands them out in turn.
  // Without a prefab the list stays empty and the enemy simply shows no blood.
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = Instantiate(*blood, Vector3::zero(), Quaternion::identity());
    if (!copy) continue;
    MyBloodList.push_back(copy->GetComponent<ParticleSystem>());
    copy->SetActive(false);
  }
}

void EnemyController::MyOnEnable() {
  if (EnemyManager::instance) EnemyManager::instance->PlayMovementAnimationAccordingly(this, MyType);
}

void EnemyController::Start() {
  UpdateBossHealthBar();
  if (EnemyManager::instance) EnemyManager::instance->AMIBossInceaseMyHitPower(this);
}

void EnemyController::AdjustEnemySpeed(const EnemyType& t) {
  if (EnemyManager::instance) EnemyManager::instance->SetPlayerSpeed(this, t);
}

// ---- every frame ----

void EnemyController::MyUpdate() {
  // Without a game there is no play: enemies wait as they do in the main menu.
  GameManager* gm = GameManager::instance;
  if (dead || !gm || gm->IsMainMenuState()) return;
  float dt = Time::deltaTime();
  Transform& root = transform();
  if (!dontmove) {
    // The step uses the facing from the previous frame, and the turn towards the waypoint follows
    // it.
    if (CharacterController* cc = CC) cc->Move(root.forward() * (dt * enemyspeed));
    // A point reached has no direction left: looking at it then would tip the enemy over.
    if (Transform* target = Direction) {
      Vector3 to = target->position() - root.position();
      // Height is left out of the test, and 1e-4 is a squared distance, so turning stops within
      // 0.01 units of the point on the ground plane.
      if (to.x * to.x + to.z * to.z > 1e-4f) root.LookAt(target->position());
    }
  }
  if (!ApplyGravity) return;
  Transform& probe = RayCastTransform ? *RayCastTransform.get() : root;
  // The ray is only 0.005 units long and runs along the probe's own down direction, so the probe
  // must sit right at the feet. A hit ends the step before any fall is added.
  if (Physics::Raycast(probe.position(), -probe.up(), hit, 0.005f, GroundLayer)) {
    isGrounded = true;
    return;
  }
  isGrounded = false;
  // Fall speed builds up frame by frame: with the default gravity and factor, a 0.02 s frame adds
  // about 0.196 units per second downwards.
  Velocity.y -= gravity * gravityapplySpeed * dt;
  if (CharacterController* cc = CC) cc->Move(Velocity * dt);
}

void EnemyController::MyOnTriggerEnter(Collider& other) {
  // Objects tagged "Un" are spent, such as arrows that have struck or enemies that have died, and
  // must not trigger anything again.
  if (blockdamage || ExpolsionDeath || dead || other.CompareTag("Un")) return;
  if (other.CompareTag("ExplosionCollider")) {
    EffectOfExplosionCollider();
    return;
  }
  ICollideWithThem(other.transform());
}

void EnemyController::ICollideWithThem(Transform& t) {
  if (Rigidbody* body = t.GetComponent<Rigidbody>())
    if (GameManager::instance) GameManager::instance->BeforeCheckingRigidbodyActivation(body);
}

// ---- explosions, poison, push-back ----

void EnemyController::EffectOfExplosionCollider() {
  int damage = ArrowSkinManager::instance ? ArrowSkinManager::instance->GetCurrentArrowDamageNumber() : 1;
  delayEffectOfExplosionCollider(damage);
}

void EnemyController::EffectOfExplosionCollider(int damage) { delayEffectOfExplosionCollider(damage); }

// Enemies that an explosion may kill outright lose a held shield instead, and die only if they
// hold none. All others take the damage as an ordinary hit, which a held shield absorbs. Without a
// receiver the blast has no effect.
void EnemyController::delayEffectOfExplosionCollider(int damage) {
  EnemyDemage* part = GetEnemyDemage();
  if (!part) return;
  if (EnemyManager::EnemyThatCanDieDirectFromExplosion(this)) {
    if (AmIUsingShield) {
      // The block keeps further triggers from the same blast from killing the enemy just after its
      // shield took it. The push-back started below lifts it again, so the two must stay together.
      blockdamage = true;
      part->BreakShield(Shield);
      PushBackWord(this, 0);
      return;
    }
    part->HeadShot();
  } else {
    part->EnemyBeingHitByArrowDirect(damage);
  }
  part->BloodExtract(&transform());
}

// Unlike the blast above, this kills even behind a shield, because HeadShot doesn't look at
// AmIUsingShield. Bosses are exempt.
void EnemyController::DirectDeadthFromExplosionCollider() {
  EnemyDemage* part = GetEnemyDemage();
  if (!part || AmIBoss()) return;
  part->HeadShot();
  part->BloodExtract(&transform());
}

void EnemyController::PushBackWord(EnemyController* ec, float time) {
  // Stopping the earlier push-back also cancels its unblocking, so the new one takes over and the
  // full 4 s wait starts again.
  StopCoroutine(PushBackWordCor);
  PushBackWordCor = StartCoroutine(DelayPushBackWordCor(ec, time));
}

Routine EnemyController::DelayPushBackWordCor(Ref<EnemyController> ec, float time) {
  co_await WaitForSeconds(time);
  for (int frame = 0; frame < 5; ++frame) {
    // The target is tested anew each frame because it may have gone during a wait. The push is 2
    // units per second for five frames, about 0.17 units in total at 60 frames per second.
    if (EnemyController* e = ec; e && e->CC) e->CC->Move(-e->transform().forward() * (Time::deltaTime() * 2));
    co_await NextFrame();
  }
  co_await WaitForSeconds(4);
  blockdamage = false;
}

void EnemyController::DamageOverTime(float, float time, PoisonArrow*, EnemyDemage* ED) {
  // One timer at a time: a second poison hit restarts the wait instead of adding another hit.
  StopCoroutine(DamageOverTimeCor);
  DamageOverTimeCor = StartCoroutine(DelayDamageOverTime(time, ED));
}

void EnemyController::StopDamageOverTimeCor() { StopCoroutine(DamageOverTimeCor); }

// The damage comes once, at the end: after the given time plus, for a living enemy, a little over
// 1.5 s more. Enemies that explosions can kill outright lose their shield or die; others take one
// ordinary hit.
Routine EnemyController::DelayDamageOverTime(float time, Ref<EnemyDemage> ED) {
  co_await WaitForSeconds(time);
  if (!dead) {
    for (float counter = 0; counter <= 1.5f;) {
      counter += Time::deltaTime();
      co_await NextFrame();
    }
  }
  if (EnemyDemage* part = ED) {
    if (EnemyManager::EnemyThatCanDieDirectFromExplosion(this)) {
      if (AmIUsingShield) {
        part->BreakShield(Shield);
      } else {
        part->HeadShot();
        part->BloodExtract(&transform());
      }
    } else {
      part->EnemyBeingHitByArrow();
      part->BloodExtract(&transform());
      UpdateBossHealthBar();
    }
  }
  if (PoisonArrow* clinging = FirstPoisonArrow) clinging->resetPoisonArrowParticle();
  // This relies on the code that slowed the enemy having saved its speed in myCurrentSpeed
  // beforehand.
  enemyspeed = myCurrentSpeed;
  if (Animator* animator = AnimatorOf(*this)) animator->speed = 1;
  FirstPoisonArrow = nullptr;
  HitByPoison = false;
}

// Damage that struck no particular part goes through the first body's receiver, so the order of
// rigidID decides which part stands for the whole enemy.
EnemyDemage* EnemyController::GetEnemyDemage() const {
  if (rigidID.empty() || !rigidID.front()) return nullptr;
  return rigidID.front()->GetComponent<EnemyDemage>();
}

// ---- counters ----

void EnemyController::UpdateBossHealthBar() {
  if (!AmIBoss()) return;
  LevelInfo* level = CurrentLevel();
  UIManager* ui = UIManager::instance;
  if (!level || !ui || !ui->GamePlayBossEnemyHealthBar) return;
  int sum = 0;
  // All bosses share one bar. With Hits of 3 and 2 and a total of 20, t is 0.25 and the bar is
  // filled to 0.75; a total of zero leaves it full.
  for (EnemyController* boss : level->BossEnemyList)
    if (boss) sum += boss->Hits;
  float t = level->AllBossesTotalHP > 0 ? Mathf::Clamp01(float(sum) / float(level->AllBossesTotalHP)) : 0;
  ui->GamePlayBossEnemyHealthBar->SetFillAmount(1 - t);
}

bool EnemyController::IsEnemySurvivedHits() const {
  int upgrade = GameKeys::instance ? GameKeys::instance->GetDemageUpgrades() : 0;
  // The upgrade is added only for the comparison and never stored, so it counts once per enemy,
  // not once per hit. With a limit of 2 and an upgrade of 1, the first point of damage finishes
  // it.
  return Hits + upgrade >= MaxHitToTake;
}

bool EnemyController::IsEnemySurvivedHitsWithShield() const {
  int upgrade = GameKeys::instance ? GameKeys::instance->GetDemageUpgrades() : 0;
  return ShieldHits + upgrade >= MaxShieldHitToTake;
}

// ---- death and removal ----

void EnemyController::EnemyDeath(bool) {
  if (ExpolsionDeath || dead) return;
  // Overkill is trimmed so it can't eat into another boss's share of the common bar: 12 hits on a
  // boss with a limit of 10 count as 10.
  Hits = MaxHitToTake;
  UpdateBossHealthBar();
  // The poison timer that would restore the playback speed is stopped below, so it is restored
  // here.
  if (Animator* animator = AnimatorOf(*this)) animator->speed = 1;
  Tweens::Pause(&transform());
  if (AnimatorController* ac = AC) Tweens::Pause(&ac->transform());
  StopCoroutine(DamageOverTimeCor);
  gameObject().name = "Dead";
  // Callers raise the level's kill or head shot count before calling EnemyDeath, so this check
  // runs with the new count in place.
  if (LevelInfo* level = CurrentLevel()) level->EnemyDeadCheckLevelComplete();
  ExpolsionDeath = true;
  if (AmIBoss()) {
    if (EnemyManager::instance) EnemyManager::instance->PlayEnemyBossDeathAnimation(this);
  } else {
    DeadEffect();
  }
  // A boss plays a death animation in place of a ragdoll and stays 10 s; others stay 5 s.
  StartCoroutine(RemoveEnemiesBurden(AmIBoss() ? 10.0f : 5.0f));
  dead = true;
  if (UpdateManager::instance) UpdateManager::instance->DeregisterSlicedUpdate(this);
  if (OffScreenIndicator::instance) OffScreenIndicator::instance->RemoveTargets(&gameObject());
  if (MyType.isEnemyCatapult())
    if (auto* catapult = GetComponent<EnemyCatapultController>()) catapult->CatapultDead();
}

void EnemyController::DeadEffect() {
  // Each ragdoll rebuilds a dozen bodies and their joints: when a blast fells a crowd, a few of
  // them fall each frame, the rest a frame or two later.
  EnemyManager* em = EnemyManager::instance;
  // Only the physics change waits for a turn; the tag, the tutorial step and the sound below
  // happen at once.
  if (em && !em->TakeRagdollTurn()) StartCoroutine(RagdollWhenFree());
  else BecomeRagdoll();
  gameObject().tag = "Un";

  LevelInfo* level = CurrentLevel();
  if (level && level->Tutorial) {
    level->StartSendingEnemies();
    UIManager* ui = UIManager::instance;
    if (ui && ui->TutorialDialogue) ui->TutorialDialogue->SetActive(false);
    // Clearing the flag makes this step run for the first death only.
    level->Tutorial = false;
    if (ui) ui->CustomGameplayTextShow("Great! but look around more enimes are comming", 15, 0);
    if (ArrowIndicator) ArrowIndicator->gameObject().SetActive(false);
  }
  if (SoundManager* sound = SoundManager::instance) {
    if (MyType.isEnemyBuffaloTheDestoryerThatShootBallista()) sound->PlayBuffaloBossSounds(AS);
    else sound->PlayEnemyDieSound(AS);
  }
}

void EnemyController::BecomeRagdoll() {
  OnOffRigibodies(false);
  if (Rigidbody* root = rig) {
    root->SetIsKinematic(false);
    root->SetUseGravity(true);
  }
  // The animator has to go, or it would keep posing the bones against the physics just switched
  // on.
  if (Animator* animator = AnimatorOf(*this)) Destroy(animator);
  if (CharacterController* cc = CC) Destroy(cc);
  if (Rigidbody* root = rig) {
    root->AddForce(transform().right() * 5);
    root->AddForce(-transform().forward() * 5);
  }
}

Routine EnemyController::RagdollWhenFree() {
  for (;;) {
    // The wait comes first because this frame's turn was already refused.
    co_await NextFrame();
    EnemyManager* em = EnemyManager::instance;
    if (!em || em->TakeRagdollTurn()) break;
  }
  BecomeRagdoll();
}

Routine EnemyController::RemoveEnemiesBurden(float time) {
  co_await WaitForSeconds(time);
  if (AmIBoss()) {
    // Joints go before the bodies they are attached to.
    for (CharacterJoint* j : characterJointID)
      if (j) Destroy(j);
    for (Rigidbody* r : rigidID)
      if (r) Destroy(r);
    if (Rigidbody* root = rig) Destroy(root);
  }
  DisappeareMySelf(0);
}

void EnemyController::DisappeareMySelf(float) {
  if (disappeare) return;
  disappeare = true;
  gameObject().SetActive(false);
}

// ---- effects ----

void EnemyController::EnableDamageParticle() {
  if (!DamageParticle) return;
  GameObject& effect = DamageParticle->gameObject();
  effect.SetActive(false);
  effect.SetActive(true);
}

ParticleSystem* EnemyController::GetMyBloodParticle() {
  if (MyBloodList.empty()) return nullptr;
  // The index wraps, so three effects go out as 0, 1, 2, 0, and a fourth hit in quick succession
  // reuses the first even if it is still showing.
  if (MyBloodListCount < 0 || MyBloodListCount >= int(MyBloodList.size())) MyBloodListCount = 0;
  ParticleSystem* blood = MyBloodList[size_t(MyBloodListCount)];
  MyBloodListCount = MyBloodListCount + 1 >= int(MyBloodList.size()) ? 0 : MyBloodListCount + 1;
  return blood;
}

bool EnemyController::AmIBoss() const { return EnemyManager::AmIBoss(this); }

}  // namespace wb
