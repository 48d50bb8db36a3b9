#pragma once
// EnemyWeapons: what the fighting enemies throw and the gear that throws it. The projectile
// templates (enemy arrow, spear, catapult stone, ballista bolt, web ball, fireball) live in the
// template store; the Fit functions wire a freshly built enemy template to its weapon: the
// points a projectile is loaded at, its handlers and its clip-event receivers.
//
// Thrown projectiles fly on the "EnemyWeapon" layer: they pass through enemies and through each
// other, and meet the ground, the gate area and the player's arrows (a stone can be shot down).
// Their masses are set so the fixed push each kind gets per metre of distance (1350 N or 100 N
// per metre over one physics step) reaches the gate in about kFlightSeconds whatever the range.

#include "content/enemies/EnemyBody.h"

namespace wb {

class ArrowInfo;
class BuffaloBossTheDestoryerThatShootBallista;
class EnemyArcherController;
class EnemyCatapultController;
class EnemySpearThrowerControlller;
class EnemySpiderThatShootController;
class EnemyTheDragonBoss;
class EnemyThiefController;

namespace EnemyWeapons {

constexpr int kEnemyWeaponLayer = 14;
constexpr float kFlightSeconds = 0.35f;  // a physics shot's time to the gate point

// ---- gate damage per projectile (the gate's life is the stored gate health, 15 by default) ----
constexpr float kArrowDamage = 0.1f;
constexpr float kSpearDamage = 0.15f;
constexpr float kStoneDamage = 0.5f;
constexpr float kBoltDamage = 0.25f;
constexpr float kWebBallDamage = 0.1f;
constexpr float kFireballDamage = 0.25f;
constexpr float kThiefBombDamage = 1.5f;  // the thief's doordamage: one blast

void SetUpLayers();  // idempotent

void FitArcher(EnemyArcherController& ec, EnemyBody::Humanoid& h, Transform& bowGrip);
void FitSpearThrower(EnemySpearThrowerControlller& ec, Transform& spearGrip);
// The catapult's arm: `arm` is the pivot whose local z swings; stones sit at `bucket` (arm space).
void FitCatapult(EnemyCatapultController& ec, Transform& arm, Vector3 bucket, std::vector<Transform*> tyres,
                 Transform& frame);
void FitBallista(BuffaloBossTheDestoryerThatShootBallista& ec, Transform& body, Vector3 stock, float length);
void FitSpider(EnemySpiderThatShootController& ec, Transform& body, float size);
void FitDragon(EnemyTheDragonBoss& ec, Transform& head, float size);
void FitThief(EnemyThiefController& ec, float scale);

}  // namespace EnemyWeapons

}  // namespace wb
