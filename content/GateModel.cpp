#include "content/GateModel.h"

#include "battlefield/GateInfo.h"
#include "content/BattlefieldBuilder.h"
#include "content/EffectLooks.h"
#include "content/Palette.h"
#include "core/WorldScale.h"
#include "platform/Effects.h"
#include "platform/Physics.h"

namespace wb {

namespace {
using namespace palette;

// A piece holds together (kinematic) until the gate area breaks it; its box is its collider.
// Its weight sits a little outside the gate's face, so a freed piece tips out and falls among
// the attackers where the archer sees it, instead of standing on the piece below it.
Ref<Rigidbody> Breakable(GameObject* piece, float mass) {
  piece->AddComponent<BoxCollider>();
  Rigidbody& body = piece->AddComponent<Rigidbody>();
  body.SetMass(mass);
  body.SetCenterOfMass(Vector3{0, 0, 0.3f} * WorldScale::kPerMetre);
  body.SetGravityScale(WorldScale::kBodyGravityScale);  // broken planks fall as planks do
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  return &body;
}
}  // namespace

GateInfo& GateModel::Build(Transform& parent, Vector3 localPosition, Vector3 localAngles) {
  GameObject* gateObject = GameObject::Create("Gate", &parent);
  Transform& t = gateObject->transform();
  t.SetLocalPosition(localPosition);
  t.SetLocalEulerAngles(localAngles);
  GateInfo& gate = gateObject->AddComponent<GateInfo>();

  // Six planks across the opening, each split at two thirds of the height: the lower parts hold
  // until the burst, the upper parts of the outer planks go first and of the inner ones at half.
  const int planks = 6;
  const float plankWidth = kWidth / planks, split = kHeight * 2 / 3;
  for (int i = 0; i < planks; ++i) {
    float x = -kWidth / 2 + plankWidth * (i + 0.5f);
    Color c = i % 2 ? kPlankDark : kPlank;
    GameObject* lower = BattlefieldBuilder::Part("Plank Lower", PrimitiveType::Box, {x, split / 2, 0},
                                                 {plankWidth * 0.96f, split, 0.25f}, c, t);
    GameObject* upper = BattlefieldBuilder::Part("Plank Upper", PrimitiveType::Box, {x, split + (kHeight - split) / 2, 0},
                                                 {plankWidth * 0.96f, kHeight - split, 0.25f}, c, t);
    bool outer = i == 0 || i == planks - 1;
    (outer ? gate.FirstParts : gate.SecondParts).push_back(Breakable(upper, 20));
    gate.ThirdParts.push_back(Breakable(lower, 40));
  }
  // Iron bands across the face: the upper ones go with the first set, the low one with the burst.
  for (float y : {split + 0.3f, kHeight - 0.4f})
    gate.FirstParts.push_back(Breakable(
        BattlefieldBuilder::Part("Band", PrimitiveType::Box, {0, y, 0.16f}, {kWidth * 0.98f, 0.14f, 0.06f}, kIron, t),
        15));
  gate.ThirdParts.push_back(Breakable(
      BattlefieldBuilder::Part("Band", PrimitiveType::Box, {0, 0.8f, 0.16f}, {kWidth * 0.98f, 0.14f, 0.06f}, kIron, t),
      15));
  BattlefieldBuilder::Part("Ring", PrimitiveType::Cylinder, {-0.35f, 1.6f, 0.2f}, {0.18f, 0.03f, 0.18f}, kIron, t,
                           {90, 0, 0});
  BattlefieldBuilder::Part("Ring", PrimitiveType::Cylinder, {0.35f, 1.6f, 0.2f}, {0.18f, 0.03f, 0.18f}, kIron, t,
                           {90, 0, 0});

  GameObject* burst = GameObject::Create("Break Particle", &t);
  burst->transform().SetLocalPosition({0, kHeight / 2, 0.5f});
  EffectLooks::Add(*burst, EffectLooks::kDust);
  burst->SetActive(false);
  gate.BreakParticle = burst->GetComponent<ParticleSystem>();
  return gate;
}

}  // namespace wb
