#include "battlefield/GateAreaDetector.h"

#include "battlefield/GateInfo.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace wb {

GateInfo* GateAreaDetector::Gate() const {
  if (LevelManager::instance && LevelManager::instance->CurrentLevel)
    if (GateInfo* g = LevelManager::instance->CurrentLevel->gatesinfo) return g;
  LevelInfo* level = GetComponentInParent<LevelInfo>();
  return level ? level->gatesinfo.get() : nullptr;
}

void GateAreaDetector::MyStart() {
  Lock_ = kNoBand;
  UpdateUIColor();
}

void GateAreaDetector::SetDoorLife(float value) {
  TotalLife = value;
  life = value;
}

float GateAreaDetector::RemainingShare() const {
  if (!(TotalLife > 0)) return 0;
  return Mathf::Clamp(100 * life / TotalLife, 0.0f, 100.0f);
}

int GateAreaDetector::BandFor(float r) {
  if (r <= 25) return kRed;
  if (r <= 50) return kOrange;
  return kGreen;
}

void GateAreaDetector::HitOnDoor(float damage, AudioSource*) {
  life -= damage;
  UpdateGateLifeBarUI();
  CheckDoorLife();
}

void GateAreaDetector::CheckDoorLife() {
  if (life <= 0) {
    life = 0;
    ReduceGateLife = true;
    BreakGate(0);
    timesups = true;
  }
}

void GateAreaDetector::UpdateGateLifeBarUI() { UpdateUIColor(); }

void GateAreaDetector::UpdateUIColor() {
  float r = RemainingShare();
  int band = BandFor(r);
  if (band != Lock_) Lock_ = band;

  GateInfo* gate = Gate();
  if (!gate) return;
  float damage = 100 - r;
  // One blow from below a quarter to half or more breaks only the second set; the first set then
  // waits for the burst.
  if (damage >= 50) {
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
  life = 0;
  ReduceGateLife = false;
  UpdateGateLifeBarUI();
  End = true;
}

void GateAreaDetector::breakindividualgate(Rigidbody* r) {
  if (!r) return;
  r->SetIsKinematic(false);
  r->SetUseGravity(true);
  r->AddExplosionForce(10, {0, 1, 0}, 10);
}

bool GateAreaDetector::PrincessTowerLevel() const {
  return ObjectRegistry::Find(princessGateAreaDetector.id()) != nullptr;
}

void GateAreaDetector::Victory() {}

void GateAreaDetector::ResetGate(bool) { End = false; }

}  // namespace wb
