/*
 * Poses enemy movements and binds them into state machines. The clip functions list bone rotations
 * against seconds, and Build turns the finished clips into one controller per skeleton. Its table
 * of slots ties a family number and a category number to a clip and a playback speed, and an
 * animator enters a slot's state once both its integers equal the slot's pair. Code that drives an
 * enemy therefore picks a motion by setting two numbers. SkeletonOf decides which families a
 * controller holds, and Controller hands out the same shared objects on every call.
 */
#include "content/enemies/EnemyAnimations.h"

#include <initializer_list>
#include <utility>

namespace wb {

namespace {

using Clip = std::shared_ptr<const AnimationClip>;
using Keys = std::initializer_list<std::pair<float, Vector3>>;

// ---- bone paths ----
namespace H {
// A path must spell out, from the model object down, the names BuildHumanoid gives its bones; a
// bone renamed there but not here would leave its keys with nothing to turn. The namespaces keep
// like names apart: LegL is Hips/LegL on a humanoid and Body/LegL on the dragon.
constexpr const char* Hips = "Hips";
constexpr const char* Spine = "Hips/Spine";
constexpr const char* Head = "Hips/Spine/Head";
constexpr const char* ArmL = "Hips/Spine/ArmL";
constexpr const char* ForearmL = "Hips/Spine/ArmL/ForearmL";
constexpr const char* ArmR = "Hips/Spine/ArmR";
constexpr const char* ForearmR = "Hips/Spine/ArmR/ForearmR";
constexpr const char* LegL = "Hips/LegL";
constexpr const char* ShinL = "Hips/LegL/ShinL";
constexpr const char* LegR = "Hips/LegR";
constexpr const char* ShinR = "Hips/LegR/ShinR";
}  // namespace H
namespace Q {
// These follow the nesting in BuildQuadruped. A shin's path runs through its leg, so its rotation
// adds to the leg's.
constexpr const char* Body = "Body";
constexpr const char* Neck = "Body/Neck";
constexpr const char* Head = "Body/Neck/Head";
constexpr const char* LegFL = "Body/LegFL";
constexpr const char* ShinFL = "Body/LegFL/ShinFL";
constexpr const char* LegFR = "Body/LegFR";
constexpr const char* ShinFR = "Body/LegFR/ShinFR";
constexpr const char* LegBL = "Body/LegBL";
constexpr const char* ShinBL = "Body/LegBL/ShinBL";
constexpr const char* LegBR = "Body/LegBR";
constexpr const char* ShinBR = "Body/LegBR/ShinBR";
constexpr const char* Tail = "Body/Tail";
}  // namespace Q
namespace S {
constexpr const char* Body = "Body";
// The first index is the side, 0 left and 1 right; the second is the leg, front to back.
// BuildSpider names and stores its legs in the same order.
const char* const Legs[2][4] = {{"Body/Leg1L", "Body/Leg2L", "Body/Leg3L", "Body/Leg4L"},
                                {"Body/Leg1R", "Body/Leg2R", "Body/Leg3R", "Body/Leg4R"}};
}  // namespace S
namespace D {
constexpr const char* Body = "Body";
constexpr const char* Neck = "Body/Neck";
constexpr const char* Head = "Body/Neck/Head";
constexpr const char* WingL = "Body/WingL";
constexpr const char* WingR = "Body/WingR";
constexpr const char* Tail = "Body/Tail";
constexpr const char* Tail2 = "Body/Tail/Tail2";
constexpr const char* LegL = "Body/LegL";
constexpr const char* LegR = "Body/LegR";
}  // namespace D

// Each pair is a time in seconds and Euler angles in degrees. A bone that a clip never names gets
// no keys from it.
ClipBuilder& Key(ClipBuilder& c, const char* path, Keys keys) {
  for (const auto& [t, euler] : keys) c.Rotation(path, t, euler);
  return c;
}
// A turn about X. A negative angle brings a hanging limb forward or tips an upright trunk back,
// and a positive one does the reverse: X(-90) holds an arm out level in front, X(12) on the spine
// leans into a run.
Vector3 X(float d) { return {d, 0, 0}; }

// A stride of period p: the legs swing by `leg` degrees, the shins fold by `knee`, the arms
// counter-swing by `arm` (0: the arms are left to the caller).
void Stride(ClipBuilder& c, float p, float leg, float knee, float arm) {
  // The first and last keys are equal, so a looped stride closes without a jump. With p = 1 and
  // leg = 25 the left leg is at -25 at 0 s, 25 at 0.5 s and -25 again at 1 s, while the right leg
  // mirrors it with the opposite sign.
  Key(c, H::LegL, {{0, X(-leg)}, {p / 2, X(leg)}, {p, X(-leg)}});
  Key(c, H::LegR, {{0, X(leg)}, {p / 2, X(-leg)}, {p, X(leg)}});
  // The knees keep a slight bend of 5 degrees and fold half a period apart: with p = 0.6 the left
  // one peaks at 0.15 s and the right one at 0.45 s.
  Key(c, H::ShinL, {{0, X(5)}, {p / 4, X(knee)}, {p / 2, X(5)}, {p, X(5)}});
  Key(c, H::ShinR, {{0, X(5)}, {p / 2, X(5)}, {p * 3 / 4, X(knee)}, {p, X(5)}});
  // Zero adds no arm keys at all, rather than keys at zero, so that the keys of HoldShield or of
  // the caller do not land on a bone that already has a swing.
  if (arm != 0) {
    Key(c, H::ArmL, {{0, X(arm)}, {p / 2, X(-arm)}, {p, X(arm)}});
    Key(c, H::ArmR, {{0, X(-arm)}, {p / 2, X(arm)}, {p, X(-arm)}});
  }
}

// ---- humanoids ----
Clip Walk() {
  ClipBuilder c("Walk");
  // The length given to the builder and the stride's period have to be the same number. A longer
  // clip would stand still after the last key, and a shorter one would cut the stride before it
  // closes.
  Stride(c.Length(1).Loop(), 1, 25, 35, 20);
  return c.Build();
}
Clip Run() {
  ClipBuilder c("Run");
  Stride(c.Length(0.6f).Loop(), 0.6f, 45, 75, 40);
  // A pose held through the whole loop is keyed with the same value at both ends.
  Key(c, H::Spine, {{0, X(12)}, {0.6f, X(12)}});
  Key(c, H::ForearmL, {{0, X(-60)}, {0.6f, X(-60)}});
  Key(c, H::ForearmR, {{0, X(-60)}, {0.6f, X(-60)}});
  return c.Build();
}
// The shield arm stays raised in front of the body.
void HoldShield(ClipBuilder& c, float p) {
  // The period p must be the caller's clip length, so that the held pose spans the loop. Both left
  // arm bones are taken here; a clip that calls this must not key them itself.
  Key(c, H::ArmL, {{0, {-30, 0, 10}}, {p, {-30, 0, 10}}});
  Key(c, H::ForearmL, {{0, X(-35)}, {p, X(-35)}});
}
Clip ShieldWalk() {
  ClipBuilder c("ShieldWalk");
  Stride(c.Length(1).Loop(), 1, 25, 35, 0);
  HoldShield(c, 1);
  // Stride was given 0 for the arms, so the free arm gets its own swing, 15 degrees against the 20
  // of Walk.
  Key(c, H::ArmR, {{0, X(-15)}, {0.5f, X(15)}, {1, X(-15)}});
  return c.Build();
}
Clip ShieldRun() {
  ClipBuilder c("ShieldRun");
  Stride(c.Length(0.6f).Loop(), 0.6f, 45, 75, 0);
  HoldShield(c, 0.6f);
  Key(c, H::Spine, {{0, X(12)}, {0.6f, X(12)}});
  return c.Build();
}
Clip AttackNoWeapon() {
  ClipBuilder c("AttackNoWeapon");
  c.Length(1).Loop();
  // The right arm is at its highest, -95, at 0.5 s, the moment of the HitOnDoor event. The left
  // arm drops from -70 to -30 and the trunk twists from 15 to -20 about Y behind the blow. A
  // change to the time of the blow has to be made in these keys and in the event.
  Key(c, H::ArmR, {{0, X(-20)}, {0.3f, X(-60)}, {0.5f, X(-95)}, {0.7f, X(-30)}, {1, X(-20)}});
  Key(c, H::ArmL, {{0, X(-70)}, {0.5f, X(-30)}, {1, X(-70)}});
  Key(c, H::Spine, {{0, {0, 15, 0}}, {0.5f, {8, -20, 0}}, {1, {0, 15, 0}}});
  return c.Event(0.5f, "HitOnDoor").Build();
}
// An overhead chop with the weapon hand; with `shield` the other arm keeps its shield up.
Clip AttackWeapon(const char* name, bool shield) {
  ClipBuilder c(name);
  c.Length(1).Loop();
  // The arm is overhead at 0.3 s and comes down 125 degrees, from -165 to -40, in the next 0.2 s
  // while the elbow straightens from -50 to 0. HitOnDoor falls on the bottom of that swing.
  Key(c, H::ArmR, {{0, X(-30)}, {0.3f, X(-165)}, {0.5f, X(-40)}, {1, X(-30)}});
  Key(c, H::ForearmR, {{0, X(-20)}, {0.3f, X(-50)}, {0.5f, X(0)}, {1, X(-20)}});
  Key(c, H::Spine, {{0, X(0)}, {0.3f, X(-10)}, {0.5f, X(15)}, {1, X(0)}});
  if (shield) HoldShield(c, 1);
  return c.Event(0.5f, "HitOnDoor").Build();
}
// Both hands over the head and down: the barbarian's great axe, the demon's fists.
Clip AttackTwoHanded(const char* name) {
  ClipBuilder c(name);
  c.Length(1).Loop();
  // The wind-up is longer than in the one-handed chop: the arms peak at 0.4 s and land at 0.6 s,
  // so the event moves to 0.6 s too. The loop still lasts 1 s, which keeps the rate of strikes the
  // same.
  Key(c, H::ArmL, {{0, X(-40)}, {0.4f, X(-175)}, {0.6f, X(-30)}, {1, X(-40)}});
  Key(c, H::ArmR, {{0, X(-40)}, {0.4f, X(-175)}, {0.6f, X(-30)}, {1, X(-40)}});
  Key(c, H::Spine, {{0, X(0)}, {0.4f, X(-15)}, {0.6f, X(25)}, {1, X(0)}});
  return c.Event(0.6f, "HitOnDoor").Build();
}
Clip SpartanAttack() {
  ClipBuilder c("SpartanAttack");
  c.Length(1).Loop();
  HoldShield(c, 1);
  // A thrust, not a chop: from 0.3 s to 0.45 s the upper arm rises from -60 to -95 while the elbow
  // opens from -90 to 0, which drives the hand straight out at the moment of the event.
  Key(c, H::ArmR, {{0, X(-70)}, {0.3f, X(-60)}, {0.45f, X(-95)}, {1, X(-70)}});
  Key(c, H::ForearmR, {{0, X(-70)}, {0.3f, X(-90)}, {0.45f, X(0)}, {1, X(-70)}});
  // The legs hold a lunge, left one forward and right one back, for the whole loop.
  Key(c, H::LegL, {{0, X(-20)}, {1, X(-20)}});
  Key(c, H::LegR, {{0, X(15)}, {1, X(15)}});
  return c.Event(0.45f, "HitOnDoor").Build();
}
Clip InjuryLight() {
  ClipBuilder c("InjuryLight");
  // The walk with shorter swings and a slower period. The trunk stoops and rolls from 4 to -4
  // degrees and back once per stride, which gives the limp.
  Stride(c.Length(1.4f).Loop(), 1.4f, 15, 20, 8);
  Key(c, H::Spine, {{0, {15, 0, 4}}, {0.7f, {20, 0, -4}}, {1.4f, {15, 0, 4}}});
  return c.Build();
}
Clip InjuryHeavy() {
  ClipBuilder c("InjuryHeavy");
  c.Length(1.6f).Loop();
  // Stride mirrors its two legs, so the uneven gait is keyed by hand: the left leg swings 27
  // degrees, from -15 to 12, while the right one stays behind the hips between 15 and 20.
  Key(c, H::LegL, {{0, X(-15)}, {0.8f, X(12)}, {1.6f, X(-15)}});
  Key(c, H::LegR, {{0, X(15)}, {0.8f, X(20)}, {1.6f, X(15)}});  // the dragged leg
  Key(c, H::ShinL, {{0, X(10)}, {0.4f, X(30)}, {1.6f, X(10)}});
  Key(c, H::Spine, {{0, {30, 0, 10}}, {0.8f, {34, 0, 6}}, {1.6f, {30, 0, 10}}});
  Key(c, H::ArmL, {{0, {-20, 0, -10}}, {1.6f, {-20, 0, -10}}});
  return c.Build();
}
Clip InjuryCrawl() {
  ClipBuilder c("InjuryCrawl");
  c.Length(1.2f).Loop();
  // The trunk stays pitched forward by 65 degrees and the knees stay bent by 60; the motion is all
  // in the arms and thighs, whose left and right sides trade places every 0.6 s.
  Key(c, H::Spine, {{0, X(65)}, {1.2f, X(65)}});
  Key(c, H::ArmL, {{0, X(-150)}, {0.6f, X(-110)}, {1.2f, X(-150)}});
  Key(c, H::ArmR, {{0, X(-110)}, {0.6f, X(-150)}, {1.2f, X(-110)}});
  Key(c, H::LegL, {{0, X(-30)}, {0.6f, X(-10)}, {1.2f, X(-30)}});
  Key(c, H::LegR, {{0, X(-10)}, {0.6f, X(-30)}, {1.2f, X(-10)}});
  Key(c, H::ShinL, {{0, X(60)}, {1.2f, X(60)}});
  Key(c, H::ShinR, {{0, X(60)}, {1.2f, X(60)}});
  return c.Build();
}
Clip Death() {
  ClipBuilder c("Death");
  // Loop is left out here as in the other death clips: a looped fall would snap the body upright
  // and drop it again.
  c.Length(1.2f);
  // Rotations add up down the chain. At 1.2 s the hips at -80 and the spine at -10 put the trunk
  // at -90, level, while 70 on the left leg brings that leg back to -10.
  Key(c, H::Hips, {{0, X(0)}, {0.5f, X(-25)}, {1.2f, X(-80)}});
  Key(c, H::Spine, {{0, X(0)}, {0.6f, X(-30)}, {1.2f, X(-10)}});
  Key(c, H::Head, {{0, X(0)}, {1.2f, X(-25)}});
  Key(c, H::ArmL, {{0, X(0)}, {0.6f, {-120, 0, -30}}, {1.2f, {-160, 0, -40}}});
  Key(c, H::ArmR, {{0, X(0)}, {0.6f, {-110, 0, 30}}, {1.2f, {-150, 0, 40}}});
  Key(c, H::LegL, {{0, X(0)}, {1.2f, X(70)}});
  Key(c, H::LegR, {{0, X(0)}, {1.2f, X(60)}});
  Key(c, H::ShinL, {{0, X(0)}, {0.6f, X(50)}, {1.2f, X(10)}});
  return c.Build();
}
Clip ArcherWalk(bool run) {
  ClipBuilder c(run ? "ArcherRun" : "ArcherWalk");
  // The one period p drives the length, the stride and the arm keys, so the walk and the run stay
  // closed loops.
  float p = run ? 0.6f : 1;
  Stride(c.Length(p).Loop(), p, run ? 45 : 25, run ? 75 : 35, 0);
  Key(c, H::ArmL, {{0, X(-35)}, {p, X(-35)}});  // the bow held ready
  Key(c, H::ArmR, {{0, X(-15)}, {p / 2, X(15)}, {p, X(-15)}});
  return c.Build();
}
Clip ArcherShoot() {
  ClipBuilder c("ArcherShoot");
  c.Length(2).Loop();
  Key(c, H::ArmL, {{0, X(-90)}, {2, X(-90)}});
  // The hand goes over the shoulder by 0.3 s, comes to the string by 0.5 s and draws until 1.2 s,
  // the turn about Y growing from 20 to 35, then drops away at 1.3 s.
  Key(c, H::ArmR, {{0, X(-30)}, {0.3f, X(-150)}, {0.5f, {-90, 20, 0}}, {1.2f, {-90, 35, 0}}, {1.3f, X(-80)}, {2, X(-30)}});
  Key(c, H::ForearmR, {{0, X(0)}, {0.5f, {-20, 0, -120}}, {1.2f, {-20, 0, -140}}, {1.3f, X(0)}, {2, X(0)}});
  Key(c, H::Spine, {{0, {0, 80, 0}}, {2, {0, 80, 0}}});  // side-on, the bow arm towards the target
  // The arrow is readied while the hand is over the shoulder and loosed at the end of the draw,
  // before the arm falls. At normal speed the 2 s loop gives one shot every 2 s.
  c.Event(0.3f, "ReadyMyArrowForShoot");
  return c.Event(1.2f, "ShootArrow").Build();
}
Clip ThiefWalk(bool run) {
  ClipBuilder c(run ? "ThiefRun" : "ThiefWalk");
  float p = run ? 0.5f : 0.9f;
  // Both gaits are quicker than a soldier's: 0.9 s against 1 s at a walk and 0.5 s against 0.6 s
  // at a run.
  Stride(c.Length(p).Loop(), p, run ? 45 : 30, run ? 80 : 45, run ? 40 : 15);
  Key(c, H::Spine, {{0, X(25)}, {p, X(25)}});  // sneaking, bent low
  return c.Build();
}
Clip ThiefAttack() {
  ClipBuilder c("ThiefAttack");
  c.Length(1.5f).Loop();
  // A crouch held for the whole loop: on the left a thigh at -70 and a shin at 100 leave the lower
  // leg at 30 to the hips. The right hand alone moves.
  Key(c, H::LegL, {{0, X(-70)}, {1.5f, X(-70)}});
  Key(c, H::LegR, {{0, X(-50)}, {1.5f, X(-50)}});
  Key(c, H::ShinL, {{0, X(100)}, {1.5f, X(100)}});
  Key(c, H::ShinR, {{0, X(90)}, {1.5f, X(90)}});
  Key(c, H::Spine, {{0, X(40)}, {1.5f, X(40)}});
  Key(c, H::ArmR, {{0, X(-30)}, {0.7f, X(-70)}, {0.9f, X(-50)}, {1.5f, X(-30)}});
  // The event falls at 0.8 s, between the arm's furthest reach at 0.7 s and its return at 0.9 s.
  return c.Event(0.8f, "ActivateBomb").Build();
}
Clip SpearWalk(bool run) {
  ClipBuilder c(run ? "SpearRun" : "SpearWalk");
  float p = run ? 0.6f : 1;
  Stride(c.Length(p).Loop(), p, run ? 45 : 25, run ? 75 : 35, 0);
  Key(c, H::ArmR, {{0, X(-150)}, {p, X(-150)}});  // spear over the shoulder
  Key(c, H::ForearmR, {{0, X(-70)}, {p, X(-70)}});
  Key(c, H::ArmL, {{0, X(-20)}, {p / 2, X(20)}, {p, X(-20)}});
  return c.Build();
}
Clip SpearThrow() {
  ClipBuilder c("SpearThrow");
  c.Length(1.5f).Loop();
  // The arm starts and ends in the carrying pose of SpearWalk, -150 at the shoulder and -70 at the
  // elbow, so the blend between the two clips hardly moves it.
  Key(c, H::ArmR, {{0, X(-150)}, {0.5f, {-170, 0, 10}}, {0.8f, X(-60)}, {1.1f, X(-20)}, {1.5f, X(-150)}});
  Key(c, H::ForearmR, {{0, X(-70)}, {0.5f, X(-100)}, {0.8f, X(0)}, {1.5f, X(-70)}});
  Key(c, H::Spine, {{0, {0, 20, 0}}, {0.5f, {-10, 30, 0}}, {0.8f, {15, -20, 0}}, {1.5f, {0, 20, 0}}});
  Key(c, H::LegL, {{0, X(-20)}, {1.5f, X(-20)}});
  // At 0.8 s the elbow has just straightened and the trunk has turned from 30 to -20 about Y.
  // Earlier, the spear would leave a hand that is still drawn back.
  return c.Event(0.8f, "ThrowSpear").Build();
}

// ---- four legs ----
// Diagonal pairs swing together at a walk; the front and the back pair at a gallop.
Clip QuadGait(const char* name, float p, float leg, bool gallop) {
  ClipBuilder c(name);
  c.Length(p).Loop();
  // This order, FL, BR, FR, BL, puts the diagonal pair first and differs from the FL, FR, BL, BR
  // of BuildQuadruped. The two arrays must keep the same order as each other.
  const char* legs[4] = {Q::LegFL, Q::LegBR, Q::LegFR, Q::LegBL};
  const char* shins[4] = {Q::ShinFL, Q::ShinBR, Q::ShinFR, Q::ShinBL};
  for (int i = 0; i < 4; ++i) {
    // Picks the legs that start at -leg. At a walk these are i = 0 and 1, front left and back
    // right; at a gallop i = 0 and 2, both front legs.
    bool first = gallop ? (i == 0 || i == 2) : i < 2;
    float a = first ? -leg : leg;
    Key(c, legs[i], {{0, X(a)}, {p / 2, X(-a)}, {p, X(a)}});
    float knee = (i == 0 || i == 2) ? -leg : leg;  // front knees fold back, hocks forward
    Key(c, shins[i], {{0, X(0)}, {first ? p / 4 : p * 3 / 4, X(knee)}, {p / 2, X(0)}, {p, X(0)}});
  }
  Key(c, Q::Neck, {{0, X(-5)}, {p / 2, X(5)}, {p, X(-5)}});
  Key(c, Q::Tail, {{0, {30, -15, 0}}, {p / 2, {30, 15, 0}}, {p, {30, -15, 0}}});
  // The body is the parent of the neck, legs and tail, so this rocking carries the whole animal
  // with it.
  if (gallop) Key(c, Q::Body, {{0, X(-5)}, {p / 2, X(5)}, {p, X(-5)}});
  return c.Build();
}
// A lowered head driven into the gate (buffalo) or a snapping bite (wolf).
Clip QuadAttack(const char* name, float lunge) {
  ClipBuilder c(name);
  c.Length(1).Loop();
  // The neck draws back to -25 at 0.35 s and reaches the lunge angle at 0.5 s, with the head
  // adding half as much again: a lunge of 35 brings the head to 52.5 degrees, one of 20 to 30.
  Key(c, Q::Neck, {{0, X(-20)}, {0.35f, X(-25)}, {0.5f, X(lunge)}, {1, X(-20)}});
  Key(c, Q::Head, {{0, X(0)}, {0.5f, X(lunge / 2)}, {1, X(0)}});
  Key(c, Q::LegFL, {{0, X(-15)}, {0.5f, X(-25)}, {1, X(-15)}});
  Key(c, Q::LegFR, {{0, X(-15)}, {0.5f, X(-25)}, {1, X(-15)}});
  Key(c, Q::LegBL, {{0, X(15)}, {1, X(15)}});
  Key(c, Q::LegBR, {{0, X(15)}, {1, X(15)}});
  return c.Event(0.5f, "HitOnDoor").Build();
}
// Braced under its ballista: the bolt is laid in, then loosed.
Clip BallistaShoot() {
  ClipBuilder c("BallistaShoot");
  c.Length(2.5f).Loop();
  Key(c, Q::LegFL, {{0, X(-10)}, {2.5f, X(-10)}});
  Key(c, Q::LegFR, {{0, X(-10)}, {2.5f, X(-10)}});
  // The back legs tighten up to the shot at 1.5 s and give way by 1.7 s.
  Key(c, Q::LegBL, {{0, X(10)}, {1.5f, X(14)}, {1.7f, X(6)}, {2.5f, X(10)}});
  Key(c, Q::LegBR, {{0, X(10)}, {1.5f, X(14)}, {1.7f, X(6)}, {2.5f, X(10)}});
  Key(c, Q::Body, {{0, X(0)}, {1.5f, X(0)}, {1.6f, X(-4)}, {2.0f, X(0)}, {2.5f, X(0)}});  // the recoil
  Key(c, Q::Neck, {{0, X(-10)}, {1.2f, X(0)}, {2.5f, X(-10)}});
  Key(c, Q::Tail, {{0, {30, -20, 0}}, {1.2f, {30, 20, 0}}, {2.5f, {30, -20, 0}}});
  // The shot comes 0.1 s before the body's kick peaks at 1.6 s, so the recoil reads as its result.
  // The two events must stay in this order within the loop.
  c.Event(0.2f, "ReadyMyWeaponForShoot");
  return c.Event(1.5f, "ShootWeapon").Build();
}
Clip QuadDeath() {
  ClipBuilder c("QuadDeath");
  c.Length(1.5f);
  // The pitch of 10 at 0.6 s is a stumble on the way and is gone at the end, where the roll of 85
  // remains.
  Key(c, Q::Body, {{0, {0, 0, 0}}, {0.6f, {10, 0, 30}}, {1.5f, {0, 0, 85}}});  // over onto its side
  Key(c, Q::Neck, {{0, X(0)}, {1.5f, X(35)}});
  Key(c, Q::LegFL, {{0, X(0)}, {1.5f, X(-40)}});
  Key(c, Q::LegFR, {{0, X(0)}, {1.5f, X(-30)}});
  Key(c, Q::LegBL, {{0, X(0)}, {1.5f, X(35)}});
  Key(c, Q::LegBR, {{0, X(0)}, {1.5f, X(25)}});
  Key(c, Q::Tail, {{0, X(30)}, {1.5f, X(0)}});
  return c.Build();
}

// ---- spiders: legs sweep fore and aft (about Y) and lift (about Z) in two alternating sets ----
Clip SpiderGait(const char* name, float p, float sweep) {
  ClipBuilder c(name);
  c.Length(p).Loop();
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) {
      // Neighbouring legs, and legs facing each other, fall into different sets: 1L, 3L, 2R and 4R
      // move together, then 2L, 4L, 1R and 3R.
      bool first = (i + side) % 2 == 0;
      // The same turn about Y moves left and right legs opposite ways, so the sign flips with the
      // side to make one set sweep in one direction.
      float s = (first ? sweep : -sweep) * (side == 0 ? 1 : -1);
      // The sign flips here for the same reason: legs on opposite sides rise under opposite turns
      // about Z. In a 0.8 s walk the first set is up at 0.2 s and the second at 0.6 s.
      float lift = side == 0 ? -18 : 18;
      Key(c, S::Legs[side][i],
          {{0, {0, s, 0}}, {p / 4, {0, 0, first ? lift : 0}}, {p / 2, {0, -s, 0}}, {p * 3 / 4, {0, 0, first ? 0 : lift}}, {p, {0, s, 0}}});
    }
  Key(c, S::Body, {{0, X(-2)}, {p / 2, X(2)}, {p, X(-2)}});
  return c.Build();
}
// Rearing up to spit or bending down to lay; the spider's own handlers time what comes out.
Clip SpiderShoot(const char* name, float pitch) {
  ClipBuilder c(name);
  c.Length(1.5f).Loop();
  // A negative pitch rears the body up and a positive one bends it down; the table uses -25 and
  // 20. The pose is held from 0.6 s to 0.9 s, and the ShootArrow event follows at 1.1 s as the
  // body returns.
  Key(c, S::Body, {{0, X(0)}, {0.6f, X(pitch)}, {0.9f, X(pitch)}, {1.5f, X(0)}});
  Key(c, S::Legs[0][0], {{0, X(0)}, {0.6f, {0, 0, -30}}, {1.5f, X(0)}});
  Key(c, S::Legs[1][0], {{0, X(0)}, {0.6f, {0, 0, 30}}, {1.5f, X(0)}});
  c.Event(0.1f, "ReadyMyArrowForShoot");  // a ball gathers as the body rises
  return c.Event(1.1f, "ShootArrow").Build();
}
Clip SpiderDeath() {
  ClipBuilder c("SpiderDeath");
  c.Length(1);
  // The signs are opposite to the lift in SpiderGait, so the legs fold down under the body. The
  // angles carry an f because a choice between two ints made at run time may not narrow to float
  // inside braces.
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) Key(c, S::Legs[side][i], {{0, X(0)}, {1, {0, 0, side == 0 ? 70.0f : -70.0f}}});
  Key(c, S::Body, {{0, X(0)}, {1, {0, 0, 10}}});
  return c.Build();
}

// ---- the dragon ----
Clip DragonFlight(const char* name, float p, float flap) {
  ClipBuilder c(name);
  c.Length(p).Loop();
  // The wings take opposite signs so that they beat as mirror images.
  Key(c, D::WingL, {{0, {0, 0, flap}}, {p / 2, {0, 0, -flap}}, {p, {0, 0, flap}}});
  Key(c, D::WingR, {{0, {0, 0, -flap}}, {p / 2, {0, 0, flap}}, {p, {0, 0, -flap}}});
  Key(c, D::Tail, {{0, {0, -12, 0}}, {p / 2, {0, 12, 0}}, {p, {0, -12, 0}}});
  // The outer tail adds to the inner one, so the tip lashes 30 degrees to each side, 12 plus 18.
  Key(c, D::Tail2, {{0, {0, -18, 0}}, {p / 2, {0, 18, 0}}, {p, {0, -18, 0}}});
  Key(c, D::Neck, {{0, X(-5)}, {p / 2, X(5)}, {p, X(-5)}});
  Key(c, D::LegL, {{0, X(-20)}, {p / 2, X(20)}, {p, X(-20)}});
  Key(c, D::LegR, {{0, X(20)}, {p / 2, X(-20)}, {p, X(20)}});
  return c.Build();
}
Clip DragonAttack() {
  ClipBuilder c("DragonAttack");
  c.Length(2).Loop();
  // The neck rears to -35 at 0.8 s and snaps 55 degrees forward to 20 by 1.1 s, then stays nearly
  // still until 1.6 s.
  Key(c, D::Neck, {{0, X(-25)}, {0.8f, X(-35)}, {1.1f, X(20)}, {1.6f, X(15)}, {2, X(-25)}});
  Key(c, D::Head, {{0, X(0)}, {1.1f, X(15)}, {2, X(0)}});
  Key(c, D::WingL, {{0, {0, 0, 35}}, {2, {0, 0, 35}}});
  Key(c, D::WingR, {{0, {0, 0, -35}}, {2, {0, 0, -35}}});
  return c.Event(1.1f, "EnemyTheDragonFire").Build();  // as the neck snaps forward
}
Clip DragonDeath() {
  ClipBuilder c("DragonDeath");
  c.Length(2);
  Key(c, D::WingL, {{0, X(0)}, {2, {0, 0, -60}}});
  Key(c, D::WingR, {{0, X(0)}, {2, {0, 0, 60}}});
  Key(c, D::Neck, {{0, X(0)}, {2, X(60)}});
  Key(c, D::Body, {{0, X(0)}, {2, {0, 0, 40}}});
  return c.Build();
}

// One row of the table in Build: the pair of numbers that selects a state, the clip it plays and
// its rate, where 1 is the speed the clip was keyed at.
struct Slot {
  int family, category;
  Clip clip;
  float speed = 1;
};

std::shared_ptr<const AnimationControllerAsset> Build(EnemyAnimations::Skeleton skeleton) {
  // Clips used by several families are made once and shared: the same walk serves families 0, 1,
  // 3, 4, 13 and 18. The whole set is made for each skeleton, and the filter below picks from it.
  Clip walk = Walk(), run = Run(), shieldWalk = ShieldWalk(), shieldRun = ShieldRun();
  Clip punch = AttackNoWeapon(), chop = AttackWeapon("AttackWeapon", false);
  Clip chopShield = AttackWeapon("AttackWeaponShield", true), heavy = AttackTwoHanded("AttackTwoHanded");
  Clip light = InjuryLight(), hurt = InjuryHeavy(), crawl = InjuryCrawl(), death = Death();
  Clip quadWalk = QuadGait("QuadWalk", 1.2f, 20, false), quadRun = QuadGait("QuadRun", 0.5f, 35, true);
  Clip wolfWalk = QuadGait("WolfWalk", 0.8f, 25, false), wolfRun = QuadGait("WolfRun", 0.4f, 40, true);
  Clip ram = QuadAttack("QuadAttack", 35), bite = QuadAttack("WolfAttack", 20), ballista = BallistaShoot();
  Clip quadDeath = QuadDeath();
  Clip spiderWalk = SpiderGait("SpiderWalk", 0.8f, 18), spiderRun = SpiderGait("SpiderRun", 0.35f, 24);
  Clip spiderDeath = SpiderDeath();
  Clip dragonWalk = DragonFlight("DragonWalk", 1.6f, 25), dragonRun = DragonFlight("DragonRun", 0.8f, 45);

  // A 1 s walk takes about 1.67 s at this rate. The attack rows leave the speed at 1, so a boss
  // still strikes the gate once a second.
  const float bossPace = 0.6f;  // big bodies stride slowly
  // A category does not mean the same action in every family: death is 6 for most of those that
  // have it but 3 for the spiders, and the archer shoots at 7, not 2. Each pair may appear once,
  // since it also makes the state's name.
  const Slot slots[] = {
      {0, 0, walk}, {0, 1, run}, {0, 2, punch},
      {1, 0, walk}, {1, 1, run}, {1, 2, chop},
      {2, 0, shieldWalk}, {2, 1, shieldRun}, {2, 2, chopShield},
      {3, 0, walk, bossPace}, {3, 1, run, bossPace}, {3, 2, punch}, {3, 3, light, bossPace}, {3, 4, hurt, bossPace},
      {3, 5, crawl, bossPace}, {3, 6, death},
      {4, 0, walk, bossPace}, {4, 1, run, bossPace}, {4, 2, chop}, {4, 3, light, bossPace}, {4, 4, hurt, bossPace},
      {4, 5, crawl, bossPace}, {4, 6, death},
      {5, 0, shieldWalk, bossPace}, {5, 1, shieldRun, bossPace}, {5, 2, chopShield},
      {6, 0, ArcherWalk(false)}, {6, 1, ArcherWalk(true)}, {6, 7, ArcherShoot()},
      {7, 0, ThiefWalk(false)}, {7, 1, ThiefWalk(true)}, {7, 2, ThiefAttack()},
      {8, 0, spiderWalk}, {8, 1, spiderRun}, {8, 2, SpiderShoot("SpiderShoot", -25)}, {8, 3, spiderDeath},
      {9, 0, SpearWalk(false)}, {9, 1, SpearWalk(true)}, {9, 2, SpearThrow()},
      {10, 0, quadWalk}, {10, 1, quadRun}, {10, 2, ram}, {10, 6, quadDeath},
      {11, 0, quadWalk}, {11, 1, quadRun}, {11, 2, ballista}, {11, 6, quadDeath},
      {12, 0, wolfWalk}, {12, 1, wolfRun}, {12, 2, bite}, {12, 6, quadDeath},
      {13, 0, walk, bossPace}, {13, 1, run, bossPace}, {13, 2, heavy}, {13, 6, death},
      {14, 0, dragonWalk}, {14, 1, dragonRun}, {14, 2, DragonAttack()}, {14, 6, DragonDeath()},
      {15, 0, spiderWalk}, {15, 1, spiderRun}, {15, 2, SpiderShoot("SpiderLay", 20)}, {15, 3, spiderDeath},
      {16, 0, wolfWalk}, {16, 1, wolfRun}, {16, 2, bite}, {16, 6, quadDeath},
      {17, 0, quadWalk}, {17, 1, quadRun}, {17, 2, ballista}, {17, 6, quadDeath},
      {18, 0, walk}, {18, 1, run}, {18, 2, heavy},
      {19, 0, shieldWalk}, {19, 1, shieldRun}, {19, 2, SpartanAttack()},
  };

  ControllerBuilder b("Enemy");
  // Both integers start at -1, which no row uses, so no transition fires before they are set.
  b.Int("EnemyType", -1).Int("AnimationCategory", -1).CrossFade(0.15f);
  b.State("Idle", nullptr);  // the rest pose until a wrapper operation picks a state
  // A row belongs to this cut if its family uses the skeleton. No family maps to Machine, so that
  // cut holds Idle alone.
  auto mine = [skeleton](const Slot& s) { return EnemyAnimations::SkeletonOf(s.family) == skeleton; };
  for (const Slot& s : slots)
    if (mine(s)) b.State(EnemyAnimations::StateName(s.family, s.category), s.clip, s.speed);
  // States come first, then the transitions that name them. Both passes use the same filter and
  // the same StateName, so a transition cannot point at a state left out of the cut. A pair with
  // no row matches no transition.
  for (const Slot& s : slots)
    if (mine(s))
      b.AnyState(EnemyAnimations::StateName(s.family, s.category))
          .WhenEquals("EnemyType", s.family)
          .WhenEquals("AnimationCategory", s.category);
  return b.Build();
}

}  // namespace

// Family 3 with category 5 gives "F3/C5". Build names its states and their transitions through
// this one function, so the two spellings cannot drift apart.
std::string EnemyAnimations::StateName(int family, int category) {
  return "F" + std::to_string(family) + "/C" + std::to_string(category);
}

EnemyAnimations::Skeleton EnemyAnimations::SkeletonOf(int family) {
  // A number not listed, a negative one included, counts as Humanoid. A new family with another
  // body needs a case here, or its clips end up in the humanoid cut.
  switch (family) {
    case 8: case 15: return Skeleton::Spider;
    case 10: case 11: case 12: case 16: case 17: return Skeleton::FourLegs;
    case 14: return Skeleton::Dragon;
    default: return Skeleton::Humanoid;
  }
}

std::shared_ptr<const AnimationControllerAsset> EnemyAnimations::Controller(Skeleton skeleton) {
  // The first call builds all five cuts, whichever skeleton it asks for; later calls return a
  // pointer to the same object. The entries must stand in the order of the Skeleton enum, as the
  // enum value is the index.
  static const std::shared_ptr<const AnimationControllerAsset> controllers[] = {
      Build(Skeleton::Humanoid), Build(Skeleton::FourLegs), Build(Skeleton::Spider), Build(Skeleton::Dragon),
      Build(Skeleton::Machine)};
  return controllers[int(skeleton)];
}

}  // namespace wb
