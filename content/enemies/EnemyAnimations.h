#pragma once
// EnemyAnimations: the state machine enemy models play, and its clips. A state per animation
// family and action, entered from any state when "EnemyType" and "AnimationCategory" hold its two
// values. It comes in one cut per skeleton, holding the families that skeleton plays, so no
// animator looks for bones its body does not have (the catapult's cut holds none). Clips key bone rotations only (never positions), so one clip serves a
// body at any size; bones keep an identity rest rotation and carry their angled pieces as
// children. Melee attack loops last one second and strike the gate once (HitOnDoor at the blow).
//
// Bone paths, from the model object that carries the Animator:
//   humanoid   Hips, Hips/Spine, Hips/Spine/Head, Hips/Spine/ArmL(/ForearmL), .../ArmR(/ForearmR),
//              Hips/LegL(/ShinL), Hips/LegR(/ShinR)
//   four legs  Body, Body/Neck, Body/Neck/Head, Body/LegFL(/ShinFL), FR, BL, BR, Body/Tail
//   spider     Body, Body/Head, Body/Leg1L .. Body/Leg4L, Body/Leg1R .. Body/Leg4R
//   dragon     Body, Body/Neck, Body/Neck/Head, Body/WingL, Body/WingR, Body/Tail(/Tail2), Body/LegL, Body/LegR

#include <memory>
#include <string>

#include "platform/Animation.h"

namespace wb {

class EnemyAnimations {
 public:
  enum class Skeleton { Humanoid, FourLegs, Spider, Dragon, Machine };
  static Skeleton SkeletonOf(int family);
  static std::shared_ptr<const AnimationControllerAsset> Controller(Skeleton skeleton);  // built on first use, shared
  static std::string StateName(int family, int category);               // "F<family>/C<category>"
};

}  // namespace wb
