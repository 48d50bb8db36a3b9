/*
 * Builds the object tree of one level from its file record and returns the LevelInfo on its root.
 * Settings are copied first, then the battlefield, gate and named points are placed under a scaled
 * "Field" object. Waves and battlefield objects refer to points by name, so they come after the
 * points exist. The tutorial enemy is last, because it needs a point and may change flags set at
 * the start.
 */
#include "content/LevelTemplateBuilder.h"

#include <map>

#include "battlefield/GateAreaDetector.h"
#include "battlefield/GateInfo.h"
#include "battlefield/PrincessGateAreaDetector.h"
#include "content/BattlefieldBuilder.h"
#include "content/BattlefieldObjectsBuilder.h"
#include "content/GateModel.h"
#include "core/WorldScale.h"
#include "core/LevelInfo.h"
#include "enemies/EnemyController.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace wb {

namespace {
// Position and angles are local to the parent, so under the field they are in drawn metres and
// under another placed object they are relative to it.
Transform* Place(const char* name, Vector3 position, Vector3 angles, Transform& parent) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(angles);
  return &go->transform();
}
}  // namespace

LevelInfo& LevelTemplateBuilder::Build(const LevelData& d, const EnemyMaker& makeEnemy) {
  GameObject* root = GameObject::Create(d.name);
  Transform& t = root->transform();
  LevelInfo& info = root->AddComponent<LevelInfo>();

  info.totalEnemiesToKill = d.totalEnemiesToKill;
  info.Tutorial = d.Tutorial;
  info.DirectStart = d.DirectStart;
  info.BossLevel = d.BossLevel;
  info.ShowTimer = d.ShowTimer;
  info.TimerValue = d.TimerValue;
  // The running timer starts at the full value.
  info.timer = d.TimerValue;
  info.BonusLevel = d.BonusLevel;
  info.PrincessLevel = d.PrincessLevel;
  info.WaveInBetweenDelay = d.WaveInBetweenDelay;
  info.WaveDelay = d.WaveDelay;
  info.MinMaxX = d.MinMaxX.v();
  info.MinMaxY = d.MinMaxY.v();
  info.XYClamp = d.XYClamp.v();
  info.DirectionalLightRotation = d.DirectionalLightRotation.v();
  info.FogEnable = d.FogEnable;
  info.FogColor = d.FogColor.c();

  // The file is in drawn metres; the field is built at the world's scale under the root.
  GameObject* fieldObject = GameObject::Create("Field", &t);
  Transform& field = fieldObject->transform();
  // The scale is applied in this one place. A point at z 23 in the file keeps local z 23 and lies
  // 23 times kPerMetre from the root.
  field.SetLocalScale(Vector3::one() * WorldScale::kPerMetre);
  BattlefieldBuilder::Build(d, field);

  info.gatesinfo = &GateModel::Build(field, d.gate.position.v(), d.gate.rotation.v());
  Transform* area = Place("Gate Area", d.gate.position.v(), d.gate.rotation.v(), field);
  GameObject* areaVolume = GameObject::Create("Gate Area Volume", area);
  // The volume stands on the ground in front of the gate.
  areaVolume->transform().SetLocalPosition({0, d.gate.areaSize.y / 2, d.gate.areaSize.z / 2});
  BoxCollider& volume = areaVolume->AddComponent<BoxCollider>();
  // With the default area of 6 by 4 by 3 the centre is at (0, 2, 1.5), so the box covers heights 0
  // to 4 and reaches from the gate 3 metres forward. Changing the size without the offset would
  // sink it or move it off the gate.
  volume.SetSize(d.gate.areaSize.v());
  volume.SetIsTrigger(true);
  // A princess level's area carries the tower's detector in place of the plain gate's.
  if (d.PrincessLevel) {
    auto& tower = areaVolume->AddComponent<PrincessGateAreaDetector>();
    BattlefieldObjectsBuilder::BuildPrincessTower(d, tower, field);
    // Held through the same field as the plain detector; the state dump tells the two apart by a
    // cast.
    info.gateAreaDetector = &tower;
  } else {
    info.gateAreaDetector = &areaVolume->AddComponent<GateAreaDetector>();
  }

  info.PlayerPosition = Place("Player Position", d.PlayerPosition.position.v(), d.PlayerPosition.rotation.v(), field);
  info.MyGateDirection = Place("My Gate Direction", d.MyGateDirection.v(), {}, field);
  info.InsideGateDirection = Place("Inside Gate Direction", d.InsideGateDirection.v(), {}, field);

  GameObject* points = GameObject::Create("Points", &field);
  // Keyed by name, so of two points with the same name the later one is found, though both objects
  // are created.
  std::map<std::string, Transform*> byName;
  for (const LevelPoint& p : d.points)
    byName[p.name] = Place(p.name.c_str(), p.position.v(), p.rotation.v(), points->transform());
  auto lookup = [&](const std::string& name) -> Ref<Transform> {
    auto it = byName.find(name);
    // An unknown name gives an empty reference instead of being skipped, so a wave's lists keep
    // the length and order they have in the file.
    return it == byName.end() ? Ref<Transform>() : Ref<Transform>(it->second);
  };

  for (const LevelWave& w : d.EnemiesInformation) {
    EnemyWaveClass wave;
    for (const LevelEnemy& e : w.Enemies)
      wave.Enemies.push_back(EnemyType{EnemyType::Type(e.enemyType), e.Run, e.BossIndex});
    for (const std::string& s : w.SpawnPoints) wave.SpawnPoints.push_back(lookup(s));
    for (const std::string& g : w.GatesDirection) wave.GatesDirection.push_back(lookup(g));
    wave.PickRandomDirection = w.PickRandomDirection;
    info.EnemiesInformation.push_back(std::move(wave));
  }

  // Runs after the points and waves are in place; here an unknown name comes back as null.
  BattlefieldObjectsBuilder::Build(d, info, [&](const std::string& name) -> Transform* {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  });

  if (!d.EC.point.empty()) {
    // The maker may be an empty function. That, a maker returning null and an enemy without a
    // controller all lead to the else branch below.
    GameObject* enemy = makeEnemy ? makeEnemy(EnemyType{EnemyType::Type(d.EC.enemyType), false, d.EC.BossIndex}) : nullptr;
    Transform* spot = byName.count(d.EC.point) ? byName[d.EC.point] : nullptr;
    EnemyController* controller = enemy ? enemy->GetComponent<EnemyController>() : nullptr;
    if (controller && spot) {
      // The parent is the root, not the field, so the enemy's body does not take on the field's
      // scale. Its place is copied from the spot's world pose, which already includes that scale.
      enemy->transform().SetParent(&t);
      enemy->transform().SetPositionAndRotation(spot->position(), spot->rotation());
      // The default of -1 keeps the damage the enemy was made with, while 0 is a real value and is
      // applied.
      if (d.EC.doordamage >= 0) controller->doordamage = d.EC.doordamage;
      info.EC = controller;
    } else {
      // Without its tutorial enemy the level would wait for ever; it plays as a plain level.
      Log::Error("level \"" + d.name + "\": no tutorial enemy could be made; its waves start with play");
      info.Tutorial = false;
      info.DirectStart = true;
    }
  }
  return info;
}

}  // namespace wb
