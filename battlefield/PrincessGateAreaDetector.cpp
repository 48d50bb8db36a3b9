/*
 * Builds the princess's tower at start, takes it down as the life falls and moves the camera to
 * her on a win. SetTower must run before BreakTower, which scales the life by the segment total
 * counted there. BreakTower turns the life into a segment count and acts only when that count is
 * lower than the one kept from the previous call. During a drop the remaining segments hang from
 * the lowest one, so a single tween moves the whole stack.
 */
#include "battlefield/PrincessGateAreaDetector.h"

#include <algorithm>

#include "bosses/PrincessController.h"
#include "core/GameManager.h"
#include "platform/Effects.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace wb {

namespace {
void Drop(Transform* t, float y) {
  if (!t) return;
  // An earlier drop may still be running on this transform; it is paused so that two tweens don't
  // both drive its position.
  Tweens::Pause(t);
  Vector3 p = t->localPosition();
  Tweens::LocalMove(t, {p.x, y, p.z}, PrincessGateAreaDetector::kDropTime).SetEase(Ease::OutBounce);
}
}  // namespace

void PrincessGateAreaDetector::Start() {
  MyStart();
  SetTower();
  OnOffBlastParticl(Vector3::zero(), false);
}

void PrincessGateAreaDetector::HideSegment(Transform* segment) {
  if (!segment || segment->childCount() == 0) return;
  segment->GetChild(0)->gameObject().SetActive(false);
}

void PrincessGateAreaDetector::SetTower() {
  // TowerHeight is raised in place, so each call builds from the height the last one left. A
  // template height of 0 gives 4 middle segments: MidTower itself and three copies.
  midtowerlist.clear();
  // One more per multiple of 5 from 1 to 30, less two: the template's height gets 4 added.
  TowerHeight = std::max(TowerHeight + 6 - 2, 0);
  if (MidTower) midtowerlist.push_back(MidTower);
  Transform* previous = MidTower;
  for (int e = 1; previous && e < TowerHeight; ++e) {
    GameObject* copy = Instantiate(MidTower->gameObject(), Vector3::zero(), Quaternion::identity());
    if (!copy) break;
    Transform& t = copy->transform();
    t.SetParent(TowerParent.get(), false);
    t.SetLocalScale(Vector3::one());
    midtowerlist.push_back(&t);
    t.SetLocalPosition(previous->localPosition());
    t.SetLocalEulerAngles(Vector3::zero());
    // The top hangs from the copy while the copy is still level with the previous segment, so the
    // next move lifts both by TowerIncrementFactor. Three copies at 1.2 raise the top by 3.6.
    if (TopTower) TopTower->SetParent(&t, true);
    t.SetLocalPosition(previous->localPosition() + Vector3{0, TowerIncrementFactor, 0});
    previous = &t;
  }
  // Back under TowerParent at the height it has reached, so it isn't left as a child of the last
  // copy.
  if (TopTower) TopTower->SetParent(TowerParent.get(), true);
  TotalTowerHeight = previousCurrentTowerHeight = int(midtowerlist.size()) + 2;
  CurrentTowerHeight = TotalTowerHeight;
}

void PrincessGateAreaDetector::BreakTower(float totalhealth, float health) {
  float share = totalhealth > 0 ? Mathf::Clamp01(health / totalhealth) : 0;
  // The cast cuts off the fraction. With 4 middle segments the total is 6: 90 % life gives
  // int(6.3) = 6 and nothing breaks, 80 % gives int(5.6) = 5 and a segment goes. A total health of
  // zero or less counts as no life.
  CurrentTowerHeight = int(float(TotalTowerHeight + 1) * share);
  if (CurrentTowerHeight < previousCurrentTowerHeight) {
    // However far the count falls, this branch takes off one segment per call: from 5 to 2 still
    // lowers the stack once.
    if (CurrentTowerHeight > 1) {
      // Everything returns to TowerParent with its world position kept. That frees the stack from
      // the old bottom and makes the local height given to Drop count from TowerParent.
      for (auto& m : midtowerlist)
        if (m) m->SetParent(TowerParent.get(), true);
      if (TopTower) TopTower->SetParent(TowerParent.get(), true);
      HideSegment(ButtomTower);
      if (!midtowerlist.empty()) {
        // Held in its own reference because the list entry is erased next, while the segment lives
        // on as the new bottom.
        Ref<Transform> bottom = midtowerlist.front();
        midtowerlist.erase(midtowerlist.begin());
        for (auto& m : midtowerlist)
          if (m && bottom) m->SetParent(bottom.get(), true);
        if (TopTower && bottom) TopTower->SetParent(bottom.get(), true);
        ButtomTower = bottom;
        Drop(bottom, kGroundY);
      }
    } else if (CurrentTowerHeight == 1) {
      for (auto& m : midtowerlist) HideSegment(m);
      HideSegment(ButtomTower);
      if (TopTower) TopTower->SetParent(TowerParent.get(), true);
      Drop(TopTower, kGroundY);
    } else {
      for (auto& m : midtowerlist) HideSegment(m);
      HideSegment(TopTower);
      HideSegment(ButtomTower);
      if (PrincessController* princess = princesscontroller) {
        // Moved off the tower first, so her landing height is measured in TowerParent's space.
        princess->transform().SetParent(TowerParent.get(), true);
        princess->PlayFallAnimation();
        Drop(&princess->transform(), PrincessPositionOnGround ? PrincessPositionOnGround->localPosition().y : 0);
      }
    }
    OnOffBlastParticl(PrincessPositionOnGround ? PrincessPositionOnGround->localPosition() : Vector3::zero(), true);
  }
  // Stored when the count rises too, so a later fall is judged from the higher count.
  previousCurrentTowerHeight = CurrentTowerHeight;
}

void PrincessGateAreaDetector::OnOffBlastParticl(Vector3 position, bool value) {
  if (BreakTowerParticles.empty()) return;
  for (auto& effect : BreakTowerParticles)
    if (ParticleSystem* p = effect) {
      p->emission.enabled = value;
      if (value) p->Play();
    }
  // Every effect was switched above, but only the first is placed and turned, and only when
  // switching on.
  if (!value || !BreakTowerParticles[0]) return;
  Transform& first = BreakTowerParticles[0]->transform();
  first.gameObject().SetActive(true);
  first.SetLocalPosition(position);
  first.SetLocalEulerAngles({-90, 0, 0});
}

void PrincessGateAreaDetector::TowerVictory() {
  PrincessController* princess = princesscontroller;
  if (!princess) return;
  GameManager* gm = GameManager::instance;
  if (Camera* camera = gm ? gm->cam.get() : nullptr) {
    Transform& t = camera->transform();
    // Parented to the princess first, so the tween targets below are relative to her; the half
    // turn makes the camera look back from in front of her.
    t.SetParent(&princess->transform(), true);
    Tweens::Pause(&t);
    Tweens::LocalMove(&t, {0, 1.771f, 2.949f}, 0.75f).SetEase(Ease::Linear);
    Tweens::LocalRotate(&t, Vector3{20, 180, 0}, 0.75f).SetEase(Ease::Linear);
  }
  princess->PlayVictoryAnimation();
}

}  // namespace wb
