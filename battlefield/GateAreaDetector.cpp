/*
 * Wears the gate down with strikes and projectiles and ends the game when it bursts. OnArrival
 * sorts what enters: projectiles go to HitOnDoor, ordinary enemies and striking bosses start their
 * attack animation, and other bosses schedule the burst directly. HitOnDoor lowers the life,
 * refreshes the bar and pieces, then lets CheckDoorLife call BreakGate, whose coroutine does the
 * bursting and calls GameOver. Arrivals and damage both ask LevelDecided first, so nothing wears
 * the gate once the level is won or lost.
 */
#include "battlefield/GateAreaDetector.h"

#include "battlefield/GateInfo.h"
#include "battlefield/PrincessGateAreaDetector.h"
#include "bosses/PrincessController.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "interface/My_Vibration.h"
#include "interface/SoundManager.h"
#include "interface/UIManager.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Audio.h"
#include "platform/Ui.h"
#include "player/ArrowInfo.h"
#include "player/ArrowSkinManager.h"
#include "player/CameraShake.h"

namespace wb {

namespace {
// Without a GameManager the level counts as undecided, so arrivals and strikes still take effect.
bool LevelDecided() {
  GameManager* gm = GameManager::instance;
  return gm && (gm->IsLevelCompleteState() || gm->IsGameOverState());
}

Color BandColor(int band) {
  switch (band) {
    case GateAreaDetector::kRed: return Color::red();
    case GateAreaDetector::kOrange: return {1, 165 / 255.0f, 0, 1};
    default: return Color::green();
  }
}

void PlayAttack(EnemyController* ec) {
  if (EnemyManager::instance) EnemyManager::instance->PlayMyAttackAnimation(ec);
}

// World angles (0, y, z): an attacker stands upright at the gate whatever it looked at.
void StandUpright(Transform& t) {
  Vector3 e = t.eulerAngles();
  t.SetEulerAngles({0, e.y, e.z});
}
}  // namespace

// The manager's current level comes first and the parent lookup is the fallback; either may yield
// nothing, so callers test for null.
LevelInfo* GateAreaDetector::Level() const {
  if (LevelManager::instance && LevelManager::instance->CurrentLevel) return LevelManager::instance->CurrentLevel;
  return GetComponentInParent<LevelInfo>();
}

GateInfo* GateAreaDetector::Gate() const {
  LevelInfo* level = Level();
  return level ? level->gatesinfo.get() : nullptr;
}

void GateAreaDetector::MyTriggerEnter(Collider& other) { OnArrival(other.gameObject()); }

void GateAreaDetector::OnArrival(GameObject& other) {
  if (LevelDecided()) {
    // Too late to matter: late-comers attack the air, and walk in unless they are a boss or
    // the thief.
    EnemyController* ec = other.GetComponent<EnemyController>();
    if (!ec) return;
    bool boss = EnemyManager::AmIBoss(ec);
    bool thief = ec->MyType.isEnemyThiefThatPlaceBomb();
    if (!boss) other.name = "reachedgate";
    if (!thief) PlayAttack(ec);
    if (!boss && !thief) SendPlayerInsideGate(*ec);
    return;
  }
  // An enemy that has already arrived and enters again is neither counted nor listed twice.
  if (timesups || other.name == "reachedgate") return;
  if (other.CompareTag("EnemyArrow")) {
    if (ArrowInfo* arrow = other.GetComponent<ArrowInfo>()) ProjectileArrived(*arrow);
    return;
  }
  if (!other.CompareTag("Enemy")) return;
  EnemyController* ec = other.GetComponent<EnemyController>();
  if (!ec) return;
  if (LevelInfo* level = Level()) {
    // A negative count is lifted to 0 before the arrival is added, so -3 becomes 1, not -2.
    if (level->GateInsideCount < 0) level->GateInsideCount = 0;
    ++level->GateInsideCount;
  }
  bool boss = EnemyManager::AmIBoss(ec);
  // Bosses stay off this list, so the burst does not send them walking inside with the others.
  if (!boss) myenemyList.push_back(ec);
  if (!boss || EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(ec)) {
    // From now on the attack clip's strike events take the enemy's doordamage off the gate.
    other.name = "reachedgate";
    PlayAttack(ec);
    if (GateInfo* gate = Gate()) ec->transform().LookAt(gate->transform().position());
    // LookAt may have tilted the enemy towards the gate's position; after 1 s the tilt is taken
    // out and dontmove is set.
    StartCoroutine(DontMoveDelay(ec, true, 1));
    ReduceGateLife = true;
  } else {
    // A boss that does not strike breaks the gate whatever its life; its own name stays, so it
    // is handled again if it comes back in.
    gameObject().name = "BossisHere";
    ReduceGateLife = true;
    PlayAttack(ec);
    // Entering again during the 1.75 s starts the wait over, because BreakGate replaces a pending
    // burst.
    BreakGate(1.75f);
    StandUpright(ec->transform());
  }
}

void GateAreaDetector::ProjectileArrived(ArrowInfo& arrow) {
  HitOnDoor(arrow.AIInfo_.AIArrowDemage, arrow.AS);
  if (GameManager::instance) {
    AudioSource* source = GameManager::instance->GiveMeAudioSource();
    if (SoundManager* sounds = SoundManager::instance) {
      if (arrow.ArrowType.EnemyCatapultWeapon) sounds->PlayCatapultWeaponDoorHitSound(source);
      else sounds->PlayArcherDoorHitSound(source);
    }
    if (source) StartCoroutine(OnOffObject(&source->gameObject(), false, 1));
  }
  if (ArrowSkinManager::instance) ArrowSkinManager::instance->EnemyWeaponHitOnDoor(arrow);
}

void GateAreaDetector::MyTriggerExist(Collider& other) {
  if (LevelDecided() || other.CompareTag("ExplosionCollider")) return;
  ReduceGateLife = false;
}

Routine GateAreaDetector::DontMoveDelay(Ref<EnemyController> EC, bool SetPositions, float time) {
  co_await WaitForSeconds(time);
  // The enemy may be destroyed during the wait, hence a Ref that is tested again here.
  if (!EC) co_return;
  EC->dontmove = true;
  if (SetPositions) StandUpright(EC->transform());
}

Routine GateAreaDetector::OnOffObject(Ref<GameObject> o, bool value, float time) {
  co_await WaitForSeconds(time);
  if (o) o->SetActive(value);
}

// The enemy is hung on a new carrier created at its own position and rotation, and the tween moves
// the carrier. With no inside point set, the enemy stays where it is.
void GateAreaDetector::SendPlayerInsideGate(EnemyController& ec) {
  Transform& enemy = ec.transform();
  Transform* container = EnemyManager::instance ? &EnemyManager::instance->transform() : nullptr;
  GameObject* carrier = GameObject::Create("InsideGate", container);
  carrier->transform().SetPositionAndRotation(enemy.position(), enemy.rotation());
  enemy.SetParent(&carrier->transform(), true);
  if (CharacterController* cc = ec.GetComponent<CharacterController>()) cc->SetEnabled(false);
  LevelInfo* level = Level();
  if (level && level->InsideGateDirection)
    Tweens::Move(&carrier->transform(), level->InsideGateDirection->position(), 3).SetEase(Ease::Linear);
}

void GateAreaDetector::MyStart() {
  // BandFor never returns kNoBand, so the UpdateUIColor call below is sure to apply a colour.
  Lock_ = kNoBand;
  UpdateUIColor();
  princessGateAreaDetector = GetComponent<PrincessGateAreaDetector>();
  if (princessGateAreaDetector)
    if (GateInfo* gate = Gate()) gate->HideGate();
}

// Only the numbers change here; bar, colour and pieces follow at the next UpdateGateLifeBarUI.
void GateAreaDetector::SetDoorLife(float value) {
  TotalLife = value;
  life = value;
}

float GateAreaDetector::RemainingShare() const {
  // Written as a negation so that a NaN total gives 0 too, like a total of 0 or less.
  if (!(TotalLife > 0)) return 0;
  return Mathf::Clamp(100 * life / TotalLife, 0.0f, 100.0f);
}

// Each limit belongs to the lower band: 25 is red and 50 is orange, while 50.1 is green.
int GateAreaDetector::BandFor(float r) {
  if (r <= 25) return kRed;
  if (r <= 50) return kOrange;
  return kGreen;
}

void GateAreaDetector::HitOnDoor(float damage, AudioSource* as1) {
  // Once the level is won or lost the gate is out of play: strikes that land after the end (a
  // timed level's attackers at "CLEARED!", late-comers at a lost gate) neither wear it down nor
  // burst it on the end screen.
  if (LevelDecided()) return;
  // With 10 of 10 life, damage 3 leaves 7: the bar shows 0.7 and stays green, and the 30 percent
  // lost breaks the first set of pieces.
  life -= damage;
  UpdateGateLifeBarUI();
  // Runs after the bar update, which clamps for itself: 3 life less 5 draws an empty bar at -2,
  // then this sets life to 0.
  CheckDoorLife();
  if (life > 0) FeelHit(false);  // the bursting is felt when it bursts
  if (!LevelDecided() && SoundManager::instance) {
    if (!as1 && GameManager::instance) as1 = GameManager::instance->GiveMeAudioSource();
    SoundManager::instance->PlayDoorHitSound(as1);
  }
  // Comes after the clamp in CheckDoorLife, so the tower is not given a negative life.
  if (PrincessGateAreaDetector* tower = princessGateAreaDetector) tower->BreakTower(TotalLife, life);
}

void GateAreaDetector::FeelHit(bool burst) {
  GameManager* gm = GameManager::instance;
  if (gm && gm->cam)
    CameraShake::Kick(*gm->cam, burst ? kBurstShakeSeconds : kHitShakeSeconds, burst ? kBurstShakeDegrees : kHitShakeDegrees);
  // Unscaled time keeps the gap in real seconds when the game is slowed or paused.
  float now = Time::unscaledTime();
  // Only the buzz is rationed, as the camera has already been kicked; a burst ignores the gap but
  // still restarts it.
  if (!burst && now - lastVibration_ < kHitVibrationGap) return;
  lastVibration_ = now;
  My_Vibration::Vibrate_It(burst ? kBurstVibrationMs : kHitVibrationMs);
}

void GateAreaDetector::CheckDoorLife() {
  if (life <= 0) {
    life = 0;
    ReduceGateLife = true;
    BreakGate(0);
    // Shuts out later arrivals even while LevelDecided is still false.
    timesups = true;
  }
  UIManager* ui = UIManager::instance;
  GameObject* bar = ui ? ui->GamePlayDoorHealthBarParent.get() : nullptr;
  // The name marks a running pulse; it stays for the rest of the level.
  if (RemainingShare() <= 10 && bar && bar->name != "Already Set Animation") {
    // With a TotalLife of 10 the pulse starts at life 1 or less; renaming the bar keeps further
    // hits from stacking a second endless tween on it.
    bar->name = "Already Set Animation";
    Tweens::Pause(&bar->transform());
    Tweens::Scale(&bar->transform(), Vector3::one() * 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  }
}

void GateAreaDetector::UpdateGateLifeBarUI() {
  if (UIManager* ui = UIManager::instance)
    if (ui->GamePlayDoorHealthFillBar)
      ui->GamePlayDoorHealthFillBar->SetFillAmount(TotalLife > 0 ? Mathf::Clamp01(life / TotalLife) : 0);
  UpdateUIColor();
}

void GateAreaDetector::UpdateUIColor() {
  float r = RemainingShare();
  int band = BandFor(r);
  // Only a change of band starts a fade; otherwise every hit would begin the 10 s over again.
  if (band != Lock_) {
    Lock_ = band;
    UIManager* ui = UIManager::instance;
    if (Image* fill = ui ? ui->GamePlayDoorHealthFillBar.get() : nullptr) {
      // The fade can outlive the image, so its callbacks hold a Ref and test it at each use.
      Ref<Image> target = fill;
      Tweens::Pause(fill);
      Tweens::ColorTo(
          fill, [target] { return target ? target->color : Color{}; },
          [target](Color c) {
            if (target) target->color = c;
          },
          BandColor(band), 10)
          .SetEase(Ease::Linear);
    }
  }

  // Outside the band test on purpose: at 75 percent left the bar is still green, yet the first set
  // has to break.
  GateInfo* gate = Gate();
  if (!gate) return;
  // The share lost, in percent: one blow of 6 on a full gate of 10 gives 60 and takes the first
  // branch.
  float damage = 100 - r;
  // One blow from below a quarter to half or more breaks only the second set; the first set then
  // waits for the burst.
  if (damage >= 50) {
    // The flag lets the set and its particles go off once, however many hits follow.
    if (!gate->SecondPartsBreak) {
      for (auto& piece : gate->SecondParts) breakindividualgate(piece);
      gate->EnableBreakParticle();
      gate->SecondPartsBreak = true;
    }
  } else if (damage >= 25) {
    if (!gate->FirstPartsBreak) {
      for (auto& piece : gate->FirstParts) breakindividualgate(piece);
      gate->EnableBreakParticle();
      gate->FirstPartsBreak = true;
    }
  }
}

// The latest call wins: if the life runs out during a boss's 1.75 s wait, the zero wait from
// CheckDoorLife takes its place, and one burst results.
void GateAreaDetector::BreakGate(float time) {
  if (End) return;
  StopCoroutine(BreakGateCor);
  BreakGateCor = StartCoroutine(DelayBreakGate(time));
}

Routine GateAreaDetector::DelayBreakGate(float time) {
  co_await WaitForSeconds(time);
  if (End) co_return;
  if (GateInfo* gate = Gate()) {
    for (auto* set : {&gate->SecondParts, &gate->FirstParts, &gate->ThirdParts})
      for (auto& piece : *set) breakindividualgate(piece);
    gate->EnableBreakParticle();
  }
  if (SoundManager* sounds = SoundManager::instance) sounds->PlayGateBurstSound();
  FeelHit(true);
  if (GameManager* gm = GameManager::instance) gm->GameOver(0.2f);
  // A boss can burst the gate with life left, so life is zeroed for the bar to be drawn empty.
  life = 0;
  ReduceGateLife = false;
  UpdateGateLifeBarUI();
  // From here BreakGate returns at once, until ResetGate clears the flag.
  End = true;
  // The attackers walk in through the broken gate; the list may not change while it is walked.
  std::vector<Ref<EnemyController>> attackers = myenemyList;
  for (auto& ec : attackers)
    if (ec) SendPlayerInsideGate(*ec);
  if (PrincessGateAreaDetector* tower = princessGateAreaDetector)
    if (PrincessController* princess = tower->princesscontroller) princess->PlayDeathAnimation();
}

void GateAreaDetector::breakindividualgate(Rigidbody* r) {
  if (!r) return;
  // A kinematic body ignores forces, so this must come before the push.
  r->SetIsKinematic(false);
  r->SetUseGravity(true);
  r->AddExplosionForce(10, {0, 1, 0}, 10);
}

bool GateAreaDetector::PrincessTowerLevel() const {
  return ObjectRegistry::Find(princessGateAreaDetector.id()) != nullptr;
}

void GateAreaDetector::Victory() {
  if (PrincessGateAreaDetector* tower = princessGateAreaDetector) tower->TowerVictory();
}

// Clears End alone: life, timesups and the broken pieces stay as they are, and the argument is
// ignored.
void GateAreaDetector::ResetGate(bool) { End = false; }

}  // namespace wb
