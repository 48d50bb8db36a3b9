#include "content/LevelBalance.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"

namespace wb {

namespace {
struct Attacker {
  float arrives = 0;     // at the gate, or at its shooting spot for a thrower
  float damage = 0;      // per strike or shot
  float interval = 1;
  bool breaksGate = false;  // a boss that bursts the gate instead of striking
  bool ranged = false;      // shoots from a distance and never reaches the gate
};

Vector3 PointOf(const LevelData& d, const std::string& name) {
  for (const LevelPoint& p : d.points)
    if (p.name == name) return p.position.v();
  return {};
}

Attacker Make(EnemyType type, float sentAt, Vector3 from, Vector3 to, float gateHealth, float ownDoorDamage) {
  EnemyController probe;
  probe.MyType = type;
  const EnemyManager::KindInfo& kind = EnemyManager::Kind(type.enemyType);
  const auto& range = type.Run ? kind.run : kind.walk;
  float speed = std::max(std::min(range.min, range.max), 0.05f);  // the slowest draw
  float distance = Vector3::Distance(from, to);
  Attacker a;
  if (EnemyManager::AMIEnemyThatThrowWeapon(&probe)) {
    a.arrives = sentAt + std::max(distance - LevelBalance::kRangedStopDistance, 0.0f) / speed;
    a.damage = LevelBalance::kRangedDamage;
    a.interval = LevelBalance::kRangedInterval;
    a.ranged = true;
    return a;
  }
  a.arrives = sentAt + distance / speed;
  if (EnemyManager::AmIBoss(&probe) && !EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(&probe)) {
    a.breaksGate = true;
  } else if (type.enemyType == EnemyType::EnemyWolfBoss) {
    a.damage = std::ceil(gateHealth * 0.2f);
  } else if (type.enemyType == EnemyType::EnemyMiniWolfBoss) {
    a.damage = LevelBalance::kMiniWolfDoorDamage;
  } else if (type.enemyType == EnemyType::EnemyThiefThatPlaceBomb) {
    a.damage = 0;  // it plants its bomb elsewhere
  } else {
    a.damage = ownDoorDamage >= 0 ? ownDoorDamage : LevelBalance::kSoldierDoorDamage;
  }
  a.interval = LevelBalance::kStrikeInterval;
  return a;
}
}  // namespace

LevelBalance::Outcome LevelBalance::Idle(const LevelData& d, float gateHealth, float horizon) {
  std::vector<Attacker> attackers;
  bool wavesStart = d.DirectStart;  // a tutorial level's waves wait for its enemy, which nobody kills
  if (!d.EC.point.empty()) {
    EnemyType t{EnemyType::Type(d.EC.enemyType), false, d.EC.BossIndex};
    attackers.push_back(Make(t, 0, PointOf(d, d.EC.point), PointOf(d, "gateC"), gateHealth, d.EC.doordamage));
  }
  if (wavesStart) {
    float clock = 0;
    for (const LevelWave& w : d.EnemiesInformation) {
      for (size_t i = 0; i < w.Enemies.size(); ++i) {
        const LevelEnemy& e = w.Enemies[i];
        Vector3 from = PointOf(d, w.SpawnPoints[i % w.SpawnPoints.size()]);
        // The farthest target of the wave: random targets must not make the model optimistic.
        Vector3 to = PointOf(d, w.GatesDirection[0]);
        for (const std::string& g : w.GatesDirection)
          if (Vector3::Distance(from, PointOf(d, g)) > Vector3::Distance(from, to)) to = PointOf(d, g);
        attackers.push_back(Make(EnemyType{EnemyType::Type(e.enemyType), e.Run, e.BossIndex}, clock, from, to,
                                 gateHealth, -1));
        clock += d.WaveInBetweenDelay;
      }
      clock += d.WaveDelay;
    }
  }

  Outcome out;
  for (const Attacker& a : attackers)
    if (!a.ranged && (out.firstArrival < 0 || a.arrives < out.firstArrival)) out.firstArrival = a.arrives;

  // Boss bursts and accumulated strikes, whichever comes first.
  float burst = -1;
  for (const Attacker& a : attackers)
    if (a.breaksGate && (burst < 0 || a.arrives + kBossBreakDelay < burst)) burst = a.arrives + kBossBreakDelay;
  const float step = 0.05f;
  float damage = 0;
  std::vector<float> nextHit;
  for (const Attacker& a : attackers) nextHit.push_back(a.arrives);
  for (float t = 0; t <= horizon; t += step) {
    if (burst >= 0 && t >= burst) {
      out.gateFalls = burst;
      out.cause = "boss";
      return out;
    }
    for (size_t i = 0; i < attackers.size(); ++i) {
      const Attacker& a = attackers[i];
      if (a.breaksGate || a.damage <= 0) continue;
      while (nextHit[i] <= t) {
        damage += a.damage;
        nextHit[i] += a.interval;
      }
    }
    if (damage >= gateHealth) {
      out.gateFalls = t + 0.2f;
      out.cause = "strikes";
      return out;
    }
  }
  return out;
}

}  // namespace wb
