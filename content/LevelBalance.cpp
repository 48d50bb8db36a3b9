#include "content/LevelBalance.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/WorldScale.h"
#include "content/enemies/EnemyWeapons.h"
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

// How far in front of the gate a point stands: the gate faces +z from its position.
float InFront(const LevelData& d, Vector3 p) { return p.z - d.gate.position.v().z; }

// `to` is the target the model walks it to; `nearest`, the closest it may be sent to.
Attacker Make(const LevelData& d, EnemyType type, float sentAt, Vector3 from, Vector3 to, Vector3 nearest,
              float gateHealth, float ownDoorDamage) {
  EnemyController probe;
  probe.MyType = type;
  const EnemyManager::KindInfo& kind = EnemyManager::Kind(type.enemyType);
  const auto& range = type.Run ? kind.run : kind.walk;
  float speed = std::max(std::min(range.min, range.max), 0.05f);  // the slowest draw
  // The file is in drawn metres; walking and stopping distances are in world units.
  const float k = WorldScale::kPerMetre;
  float distance = Vector3::Distance(from, to) * k;
  bool boss = EnemyManager::AmIBoss(&probe);
  Attacker a;
  LevelBalance::Ranged shots = LevelBalance::RangedAttackOf(type.enemyType);
  if (shots.interval > 0) {
    float walk = std::max(distance - LevelBalance::kRangedStopMin, 0.0f);
    float near = Vector3::Distance(from, nearest);
    const float stopDrawn = LevelBalance::kRangedStopMin / k;
    Vector3 stop = near > 0 ? nearest + (from - nearest) * (std::min(stopDrawn, near) / near) : nearest;
    if (boss && InFront(d, stop) - LevelBalance::kRangedBossReach < d.gate.areaSize.v().z) {
      // It walks into the gate area before it stops: a boss at the gate.
      a.arrives = sentAt + std::max(walk - LevelBalance::kRangedBossReach * k, 0.0f) / speed;
      a.breaksGate = true;
      return a;
    }
    a.arrives = sentAt + walk / speed + shots.firstShot;
    a.damage = shots.damage;
    a.interval = shots.interval;
    a.ranged = true;
    return a;
  }
  a.arrives = sentAt + distance / speed;
  if (boss && !EnemyManager::AMIhatDirectDoorHitBossThatDoesDestorytheDoorInOneHit(&probe)) {
    a.breaksGate = true;
  } else if (type.enemyType == EnemyType::EnemyWolfBoss) {
    a.damage = std::ceil(gateHealth * 0.2f);
  } else if (type.enemyType == EnemyType::EnemyMiniWolfBoss) {
    a.damage = LevelBalance::kMiniWolfDoorDamage;
  } else if (type.enemyType == EnemyType::EnemyThiefThatPlaceBomb) {
    a.arrives += LevelBalance::kThiefFuse;  // one blast
    a.damage = EnemyWeapons::kThiefBombDamage;
    a.interval = 1e9f;
    return a;
  } else {
    a.damage = ownDoorDamage >= 0 ? ownDoorDamage : LevelBalance::kSoldierDoorDamage;
  }
  a.interval = LevelBalance::kStrikeInterval;
  return a;
}
}  // namespace

LevelBalance::Ranged LevelBalance::RangedAttackOf(int kind) {
  using T = EnemyType;
  namespace W = EnemyWeapons;
  // One volley per loop of the kind's shoot clip; the first comes after the lock's 0.3 s and the
  // clip's release event, plus the flight.
  switch (kind) {
    case T::MercenaryArcherWithOnlyBow: return {W::kArrowDamage, 2, 0.3f + 1.2f + W::kFlightSeconds};
    case T::EnemySpearThrower: return {W::kSpearDamage, 1.5f, 0.3f + 0.8f + W::kFlightSeconds};
    case T::BuffaloBossTheDestoryerThatShootBallista:
    case T::EnemyBuffaloTheDestoryerThatShootBallista: return {W::kBoltDamage, 2.5f, 0.3f + 1.5f + W::kFlightSeconds};
    case T::SpiderBossThatShoot:
    case T::EnemySpiderThatLayEggsBoss: return {W::kWebBallDamage, 1.5f, 0.3f + 1.1f + W::kFlightSeconds};
    case T::EnemyTheDragonBoss: return {2 * W::kFireballDamage, 2, 1.1f + 1.05f};  // two fireballs a fire event
    // The arm's throw, the flight (21 steps of 0.1-0.2 s), the 6 s swing back.
    case T::EnemyCatapult: return {W::kStoneDamage, 1 + 21 * 0.2f + 6, 0.35f + 21 * 0.2f};
    default: return {};
  }
}

LevelBalance::Outcome LevelBalance::Idle(const LevelData& d, float gateHealth, float horizon) {
  std::vector<Attacker> attackers;
  bool wavesStart = d.DirectStart;  // a tutorial level's waves wait for its enemy, which nobody kills
  if (!d.EC.point.empty()) {
    EnemyType t{EnemyType::Type(d.EC.enemyType), false, d.EC.BossIndex};
    Vector3 gate = PointOf(d, "gateC");
    attackers.push_back(Make(d, t, 0, PointOf(d, d.EC.point), gate, gate, gateHealth, d.EC.doordamage));
  }
  if (wavesStart) {
    float clock = 0;
    for (const LevelWave& w : d.EnemiesInformation) {
      for (size_t i = 0; i < w.Enemies.size(); ++i) {
        const LevelEnemy& e = w.Enemies[i];
        Vector3 from = PointOf(d, w.SpawnPoints[i % w.SpawnPoints.size()]);
        // The farthest target of the wave: random targets must not make the model optimistic.
        Vector3 to = PointOf(d, w.GatesDirection[0]), nearest = to;
        for (const std::string& g : w.GatesDirection) {
          if (Vector3::Distance(from, PointOf(d, g)) > Vector3::Distance(from, to)) to = PointOf(d, g);
          if (InFront(d, PointOf(d, g)) < InFront(d, nearest)) nearest = PointOf(d, g);
        }
        attackers.push_back(Make(d, EnemyType{EnemyType::Type(e.enemyType), e.Run, e.BossIndex}, clock, from, to,
                                 nearest, gateHealth, -1));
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
