#include "player/ArrowInfo.h"

#include <exception>
#include <string>

#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace wb {

namespace {
const char* const kBloodCopy = "Blood(Clone)";  // the blood effect an enemy hit leaves on the arrow
}

void ArrowInfo::DisableMe(float time) {
  try {
    GameManager* gm = GameManager::instance;
    if (!gm) throw std::runtime_error("no GameManager to run the arrow timer");
    gm->DisableArrowMe(*this, time);
  } catch (const std::exception& e) {
    Log::Error(std::string("Custom :") + e.what());
  }
}

void ArrowInfo::StopDisableMeCor() {
  if (GameManager* gm = GameManager::instance) gm->StopArrowDisableMeCor(*this);
}

void ArrowInfo::TrailOnOff(bool value, float time) {
  StopCoroutine(TrailCor);
  TrailCor = StartCoroutine(DelayTrailOnOff(value, time));
}

Routine ArrowInfo::DelayTrailOnOff(bool value, float time) {
  co_await WaitForSeconds(time);
  if (Trail) Trail->SetEnabled(value);
}

void ArrowInfo::StopTrailCor() { StopCoroutine(TrailCor); }

void ArrowInfo::ArrowMeshOnOff(bool value, float time) {
  StopCoroutine(ArrowMeshCor);
  ArrowMeshCor = StartCoroutine(DelayArrowMeshOnOff(value, time));
}

Routine ArrowInfo::DelayArrowMeshOnOff(bool value, float time) {
  co_await WaitForSeconds(time);
  if (mesh_) mesh_->SetEnabled(value);
}

void ArrowInfo::StopMeshOnOffCor() { StopCoroutine(ArrowMeshCor); }

void ArrowInfo::OnOffParticleTrail(bool value) {
  if (ParticleTrail.empty()) return;
  if (ParticleSystem* first = ParticleTrail.front()) first->gameObject().SetActive(value);
  for (const Ref<ParticleSystem>& ps : ParticleTrail) {
    if (!ps) continue;
    if (value) ps->Clear();
    ps->emission.enabled = value;
  }
}

void ArrowInfo::ChangeScaletoBeforeShootScale() {
  if (mesh_) mesh_->transform().SetLocalScale(MeshBeforeShootScale);
}

void ArrowInfo::ChangeScaletoAfterShootScale() {
  if (mesh_) mesh_->transform().SetLocalScale(MeshAfterShootScale);
}

void ArrowInfo::ResetMySelf() {
  Transform& self = transform();
  self.SetParent(nullptr);
  self.SetLocalScale(Vector3::one());
  StopTrailCor();
  StopDisableMeCor();
  StopMeshOnOffCor();
  if (mesh_) {
    mesh_->gameObject().SetActive(true);
    mesh_->SetEnabled(true);
  }
  gameObject().tag = AIInfo_.AI ? "EnemyArrow" : "Arrow";
  // Water marks what it has splashed once; a pooled arrow flies again and may splash again.
  if (gameObject().name == "Used") gameObject().name = "Arrow";
  if (rig) rig->SetVelocity(Vector3::zero());
  Allow = false;
  if (Trail) {
    Trail->SetEnabled(false);
    Trail->gameObject().SetActive(false);
  }
  // The marker is placed in the arrow's own axes, which is what the body reads.
  if (rig && CenterOfMass) rig->SetCenterOfMass(self.InverseTransformPoint(CenterOfMass->position()));
  if (col) col->SetEnabled(true);
  ChangeScaletoBeforeShootScale();
  // Detaching changes the child list, so collect first.
  std::vector<Transform*> blood;
  for (Transform* child : self.children())
    if (child->gameObject().name == kBloodCopy) blood.push_back(child);
  for (Transform* b : blood) {
    b->gameObject().SetActive(false);
    b->SetParent(nullptr);
  }
  if (Trail) Trail->Clear();
  OnOffParticleTrail(false);
}

void ArrowInfo::MyUpdate() {
  // An arrow whose timer took it away stays in the arrow set; it has nothing to turn.
  if (AIInfo_.AI || !Allow || !rig || !gameObject().activeInHierarchy()) return;
  Vector3 v = rig->velocity();
  // A body at rest has no direction to face.
  if (v.sqrMagnitude() < 1e-8f) return;
  transform().SetRotation(Quaternion::LookRotation(v, Vector3::up()));
}

}  // namespace wb
