/*
 * Builds the enemy templates in code, the first time they are asked for in a runtime, and clones
 * or lends them out afterwards. Get runs over the kinds and their variants; Build sends a kind to
 * its builder, and the result is kept in a list per kind where the position is the variant number.
 * A builder first makes a root of the right controller class, which also yields the model, then
 * hangs bones on the model, dresses them, fits weapons and sets the hit counts. That order
 * matters, because pieces and weapons need bones to hang on. FillEnemyManager passes the lists to
 * the spawner, while MakeLevelEnemy clones one entry for a level.
 */
#include "content/enemies/EnemyTemplates.h"

#include <functional>
#include <string>

#include "bosses/BuffaloBossTheDestoryerThatShootBallista.h"
#include "bosses/BuffaloBossTheDestroyer.h"
#include "bosses/EnemyArcherController.h"
#include "bosses/EnemyCatapultController.h"
#include "bosses/EnemySpearThrowerControlller.h"
#include "bosses/EnemySpiderChildController.h"
#include "bosses/EnemySpiderThatLayEggsBossController.h"
#include "bosses/EnemySpiderThatShootController.h"
#include "bosses/EnemyTheDragonBoss.h"
#include "bosses/EnemyThiefController.h"
#include "bosses/WolfBoss.h"
#include "content/EffectLooks.h"
#include "content/Palette.h"
#include "content/SoundBanks.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyWeapons.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyManager.h"
#include "enemies/ShieldHandler.h"
#include "interface/SoundManager.h"
#include "platform/Audio.h"
#include "platform/Automation.h"
#include "platform/Effects.h"
#include "platform/Json.h"

namespace wb {

namespace {

using namespace EnemyBody;
using T = EnemyType::Type;
using P = PrimitiveType;

constexpr auto FourLegs = EnemyAnimations::Skeleton::FourLegs;

Color C(int r, int g, int b) { return Color::FromBytes(r, g, b); }

using namespace palette;

// ---- roots by kind: the class that code finds on the kind ----
EnemyController& MakeRoot(T kind, const std::string& name, RootSize size, Transform** model) {
  // The class chosen here must agree with the builder that asked: the builders static_cast the
  // returned reference to the special controller before fitting weapons, and nothing checks that
  // cast at run time. A kind with a controller of its own therefore needs a case here, or it gets
  // the plain EnemyController. The C string borrows from name, which outlives the call.
  const char* n = name.c_str();
  switch (kind) {
    case T::MercenaryArcherWithOnlyBow: return Root<EnemyArcherController>(n, kind, size, model);
    case T::SpiderBossThatShoot: return Root<EnemySpiderThatShootController>(n, kind, size, model);
    case T::EnemyThiefThatPlaceBomb: return Root<EnemyThiefController>(n, kind, size, model);
    case T::EnemySpearThrower: return Root<EnemySpearThrowerControlller>(n, kind, size, model);
    case T::BuffaloBossTheDestroyer: return Root<BuffaloBossTheDestroyer>(n, kind, size, model);
    // Two kinds share this class, the lord and the smaller beast; Buffalo tells them apart by
    // kind.
    case T::BuffaloBossTheDestoryerThatShootBallista:
    case T::EnemyBuffaloTheDestoryerThatShootBallista: return Root<BuffaloBossTheDestoryerThatShootBallista>(n, kind, size, model);
    case T::EnemyCatapult: return Root<EnemyCatapultController>(n, kind, size, model);
    case T::EnemyWolfBoss:
    case T::EnemyMiniWolfBoss: return Root<WolfBoss>(n, kind, size, model);
    case T::EnemyTheDragonBoss: return Root<EnemyTheDragonBoss>(n, kind, size, model);
    case T::EnemySpiderChild: return Root<EnemySpiderChildController>(n, kind, size, model);
    case T::EnemySpiderThatLayEggsBoss: return Root<EnemySpiderThatLayEggsBossController>(n, kind, size, model);
    default: return Root<EnemyController>(n, kind, size, model);
  }
}

// ---- things held in a hand: a grip at the hand, pointing forward (+z) while the arm hangs ----
Transform& Grip(Humanoid& h, Transform& fore) {
  // The grip is a bare transform with no body, so whatever hangs on it moves with the forearm. It
  // carries the position but no scale, which is why the weapon makers multiply each offset and
  // size by h.s themselves. On an ogre of scale 2 the hand lies 0.58 m below the elbow.
  GameObject* g = GameObject::Create("Grip", &fore);
  g->transform().SetLocalPosition(h.hand());
  return g->transform();
}
void Sword(Humanoid& h, float length, Color blade) {
  float s = h.s;
  Transform& g = Grip(h, *h.forearmR);
  // Cylinders and cones stand along their own y, so 90 degrees about x lays them along the
  // weapon's forward z. The size is given before that turn: the middle number is the length.
  Piece(g, "Hilt", P::Cylinder, {0, 0, 0}, Vector3{0.05f, 0.16f, 0.05f} * s, kLeather, {90, 0, 0});
  Piece(g, "Guard", P::Box, {0, 0, 0.09f * s}, Vector3{0.2f, 0.04f, 0.04f} * s, kGold);
  // Centring the box at 0.1 plus half the length keeps the near end at the guard whatever the
  // length. A 0.6 blade is centred at 0.4 and runs from 0.1 to 0.7.
  Piece(g, "Blade", P::Box, {0, 0, (0.1f + length / 2) * s}, Vector3{0.07f, 0.02f, length} * s, blade);
}
// The length places both parts: the haft's centre is at 0.4 of it, so the hand grips a little
// above the butt. With 0.7 the haft runs from -0.07 to 0.63 and the head sits at 0.595, shifted
// below the haft so that the axe is one-sided.
void Axe(Humanoid& h, float length, float head) {
  float s = h.s;
  Transform& g = Grip(h, *h.forearmR);
  Piece(g, "Haft", P::Cylinder, {0, 0, length * 0.4f * s}, Vector3{0.05f, length, 0.05f} * s, kWood, {90, 0, 0});
  Piece(g, "Head", P::Box, {0, -head * 0.3f * s, length * 0.85f * s}, Vector3{0.04f, head, head * 0.8f} * s, kSteel);
}
// Fixed proportions, unlike Axe. The blades are 0.32 tall and centred 0.16 above and below the
// haft, so they meet on its centre line as a double head.
void GreatAxe(Humanoid& h) {
  float s = h.s;
  Transform& g = Grip(h, *h.forearmR);
  Piece(g, "Haft", P::Cylinder, {0, 0, 0.45f * s}, Vector3{0.06f, 1.3f, 0.06f} * s, kDarkWood, {90, 0, 0});
  Piece(g, "BladeA", P::Box, {0, 0.16f * s, 1.0f * s}, Vector3{0.04f, 0.32f, 0.3f} * s, kSteel);
  Piece(g, "BladeB", P::Box, {0, -0.16f * s, 1.0f * s}, Vector3{0.04f, 0.32f, 0.3f} * s, kSteel);
}
void Club(Humanoid& h, float length, float girth, Color wood) {
  float s = h.s;
  Transform& g = Grip(h, *h.forearmR);
  Piece(g, "Club", P::Cone, {0, 0, length * 0.45f * s}, Vector3{girth, length, girth} * s, wood, {90, 0, 0});
  // The two tests on i walk the four corners: i % 2 picks the side and i < 2 picks upper or lower.
  // The turn follows the side, so odd spikes on +x point to +x and even ones to -x.
  for (int i = 0; i < 4; ++i)
    Piece(g, "Spike", P::Cone, {(i % 2 ? 1 : -1) * girth * 0.3f * s, (i < 2 ? 1 : -1) * girth * 0.3f * s, length * 0.8f * s},
          Vector3{0.05f, 0.12f, 0.05f} * s, kBone, {0, 0, i % 2 ? -90.0f : 90.0f});
}
// Takes the forearm as an argument and returns the grip, so a caller that throws the spear can
// hand the whole held object to its controller. The shaft reaches from -0.2 to 0.8 of the length;
// at 1.5 that is -0.3 to 1.2, and the tip, centred at 1.3 and 0.22 long, overlaps the shaft's end
// by 0.01 so no gap shows.
Transform& Spear(Humanoid& h, Transform& fore, float length) {
  float s = h.s;
  Transform& g = Grip(h, fore);
  Piece(g, "Shaft", P::Cylinder, {0, 0, length * 0.3f * s}, Vector3{0.04f, length, 0.04f} * s, kWood, {90, 0, 0});
  Piece(g, "Tip", P::Cone, {0, 0, (length * 0.8f + 0.1f) * s}, Vector3{0.07f, 0.22f, 0.07f} * s, kSteel, {90, 0, 0});
  return g;
}
// Held in the left hand, which leaves the right free. The limbs lean back 20 degrees, which brings
// their outer ends to about 0.52 up and down and 0.11 behind the grip, where the 1.0 long string
// at -0.1 meets them. Changing a limb's length or angle means moving the string too.
Transform& Bow(Humanoid& h) {
  float s = h.s;
  Transform& g = Grip(h, *h.forearmL);
  Piece(g, "Riser", P::Box, {0, 0, 0.04f * s}, Vector3{0.04f, 0.3f, 0.05f} * s, kDarkWood);
  Piece(g, "LimbUp", P::Box, {0, 0.33f * s, -0.04f * s}, Vector3{0.03f, 0.4f, 0.04f} * s, kWood, {-20, 0, 0});
  Piece(g, "LimbDown", P::Box, {0, -0.33f * s, -0.04f * s}, Vector3{0.03f, 0.4f, 0.04f} * s, kWood, {20, 0, 0});
  Piece(g, "String", P::Box, {0, 0, -0.1f * s}, Vector3{0.005f, 1.0f, 0.005f} * s, kBone);
  return g;
}

// ---- shields (bodies the hits wear down), carried on the left forearm ----
Transform& RoundShield(Humanoid& h, float diameter, Color face, Color rim) {
  // ShieldBody and the pieces take final metres, so the diameter is scaled once here and d must
  // not be multiplied by s again. The collider is a square box of side d, whose corners reach past
  // the round face.
  float s = h.s, d = diameter * s;
  Transform& sh = ShieldBody(*h.forearmL, Vector3{0.12f, -0.15f, 0.13f} * s, {d, d, 0.06f * s});
  Piece(sh, "Rim", P::Cylinder, {0, 0, 0}, {d, 0.06f * s, d}, rim, {90, 0, 0});
  // The face is slightly thicker than the rim and set 0.005 forward, so its front lies at 0.0375
  // against the rim's 0.03. With equal fronts the two discs would flicker through each other.
  Piece(sh, "Face", P::Cylinder, {0, 0, 0.005f * s}, {d * 0.9f, 0.065f * s, d * 0.9f}, face, {90, 0, 0});
  Piece(sh, "Boss", P::Sphere, {0, 0, 0.04f * s}, Vector3{0.14f, 0.14f, 0.08f} * s, rim);
  return sh;
}
// The size is in metres for a body of scale 1 and is scaled here. The face fills the collider
// exactly, so what is seen is what is struck; the band starts at 0.03, flush with the face's
// front, and stands 0.01 proud of it.
Transform& TallShield(Humanoid& h, Vector2 size, Color face, Color trim) {
  float s = h.s;
  Transform& sh = ShieldBody(*h.forearmL, Vector3{0.12f, -0.12f, 0.13f} * s, {size.x * s, size.y * s, 0.06f * s});
  Piece(sh, "Face", P::Box, {0, 0, 0}, {size.x * s, size.y * s, 0.06f * s}, face);
  Piece(sh, "Band", P::Box, {0, 0, 0.035f * s}, {size.x * s, 0.06f * s, 0.01f * s}, trim);
  Piece(sh, "Boss", P::Sphere, {0, 0, 0.04f * s}, Vector3{0.12f, 0.12f, 0.07f} * s, trim);
  return sh;
}

// ---- headgear and clothes ----
void Hair(Humanoid& h, Color c) {
  // Headgear offsets are measured from the head bone's origin for a body of scale 1, then
  // multiplied by h.s. Pieces have no collider, so a helmet does not change where the head can be
  // hit.
  Piece(*h.head, "Hair", P::Sphere, Vector3{0, 0.17f, -0.02f} * h.s, Vector3{0.27f, 0.2f, 0.27f} * h.s, c);
}
void Beard(Humanoid& h, Color c, float length = 0.14f) {
  Piece(*h.head, "Beard", P::Box, Vector3{0, 0.03f, 0.1f} * h.s, Vector3{0.2f, length, 0.08f} * h.s, c);
}
void HornedHelmet(Humanoid& h, Color metal, float horn) {
  float s = h.s;
  Piece(*h.head, "Helmet", P::Sphere, Vector3{0, 0.18f, 0} * s, Vector3{0.29f, 0.22f, 0.29f} * s, metal);
  Piece(*h.head, "HornL", P::Cone, Vector3{-0.17f, 0.24f, 0} * s, Vector3{0.07f, horn, 0.07f} * s, kBone, {0, 0, 55});
  Piece(*h.head, "HornR", P::Cone, Vector3{0.17f, 0.24f, 0} * s, Vector3{0.07f, horn, 0.07f} * s, kBone, {0, 0, -55});
}
void CrestHelmet(Humanoid& h, Color metal, Color crest, bool transverse) {
  float s = h.s;
  Piece(*h.head, "Helmet", P::Sphere, Vector3{0, 0.17f, 0} * s, Vector3{0.29f, 0.24f, 0.29f} * s, metal);
  // Swapping the x and z extents turns the crest without a rotation: 0.34 side to side when
  // transverse, otherwise 0.34 front to back.
  Piece(*h.head, "Crest", P::Box, Vector3{0, 0.33f, 0} * s,
        transverse ? Vector3{0.34f, 0.1f, 0.05f} * s : Vector3{0.05f, 0.1f, 0.34f} * s, crest);
  Piece(*h.head, "CheekL", P::Box, Vector3{-0.12f, 0.08f, 0.05f} * s, Vector3{0.03f, 0.12f, 0.1f} * s, metal);
  Piece(*h.head, "CheekR", P::Box, Vector3{0.12f, 0.08f, 0.05f} * s, Vector3{0.03f, 0.12f, 0.1f} * s, metal);
}
void ConeHelmet(Humanoid& h, Color metal) {
  float s = h.s;
  Piece(*h.head, "Helmet", P::Cone, Vector3{0, 0.3f, 0} * s, Vector3{0.29f, 0.22f, 0.29f} * s, metal);
  Piece(*h.head, "NoseGuard", P::Box, Vector3{0, 0.14f, 0.13f} * s, Vector3{0.03f, 0.1f, 0.02f} * s, metal);
}
void Hood(Humanoid& h, Color c) {
  float s = h.s;
  Piece(*h.head, "Hood", P::Sphere, Vector3{0, 0.15f, -0.02f} * s, Vector3{0.3f, 0.31f, 0.3f} * s, c);
  Piece(*h.head, "Peak", P::Cone, Vector3{0, 0.27f, -0.08f} * s, Vector3{0.15f, 0.14f, 0.15f} * s, c, {-30, 0, 0});
}
void Belt(Humanoid& h, Color c) {
  // Hung on the hips and not the spine, so the belt stays with the pelvis when the torso bends.
  Piece(*h.hips, "Belt", P::Box, Vector3{0, 0.12f, 0} * h.s, Vector3{0.36f, 0.06f, 0.24f} * h.s, c);
}
void Cuirass(Humanoid& h, Color c) {
  Piece(*h.spine, "Cuirass", P::Box, Vector3{0, 0.3f, 0.01f} * h.s, Vector3{0.4f, 0.36f, 0.26f} * h.s, c);
}
void Cape(Humanoid& h, Color c) {
  // The cape is one stiff board on the spine bone; it follows the torso and does not react to the
  // legs.
  Piece(*h.spine, "Cape", P::Box, Vector3{0, 0.15f, -0.15f} * h.s, Vector3{0.42f, 0.75f, 0.03f} * h.s, c, {-8, 0, 0});
}
void ShoulderFur(Humanoid& h) {
  Piece(*h.spine, "Fur", P::Capsule, Vector3{0, 0.48f, 0} * h.s, Vector3{0.5f, 0.16f, 0.3f} * h.s, kFur, {0, 0, 90});
}

// ---- foot soldiers ----
enum class Gear { Bare, Weapon, WeaponShield };
// Covers the four soldier families that come in bare, armed and shielded forms. A kind missing
// from these lists counts as Bare, which leaves a soldier without a weapon and with the lower hit
// count, so a new armed soldier must be added here. Ogres have such forms too, but Ogre tests the
// kind itself.
Gear GearOf(T kind) {
  switch (kind) {
    case T::NormalEnemyWithWeapon: case T::VickingEnemyWithWeapon: case T::RomanEnemyWithWeapon: case T::SaxonEnemyWithWeapon:
      return Gear::Weapon;
    case T::NormalEnemyWithWeaponShield: case T::VickingEnemyWithWeaponShield: case T::RomanEnemyWithWeaponShield:
    case T::SaxonEnemyWithWeaponShield:
      return Gear::WeaponShield;
    default: return Gear::Bare;
  }
}
// The suffix brings its own leading space, so "Viking" becomes "Viking Shield Bearer" when the two
// are joined.
const char* GearName(Gear g) { return g == Gear::Bare ? "" : g == Gear::Weapon ? " Warrior" : " Shield Bearer"; }

// The common last step for humanoids; beasts and machines set these fields themselves because they
// have no Humanoid. The shield count is stored even when the enemy carries no shield. Where the
// right forearm is null the strike dust goes on the spine, at the same offset from that bone.
EnemyController& Finish(EnemyController& ec, Humanoid& h, int hits, int shieldHits) {
  ec.MaxHitToTake = hits;
  ec.MaxShieldHitToTake = shieldHits;
  ec.PoisonBone = h.spine;
  ec.DamageParticle = &StrikeDust(*(h.forearmR ? h.forearmR : h.spine), h.hand(), h.s);
  return ec;
}

// The look picks colours and also the weapon: look 0 carries a club and any other look a sword.
// Look numbers beyond 1 give the second look again, so more variants are harmless here but bring
// nothing new.
EnemyController& Peasant(T kind, int look) {
  Gear gear = GearOf(kind);
  HumanLook l;
  l.shirt = look == 0 ? C(150, 110, 70) : C(120, 130, 90);
  l.pants = look == 0 ? C(90, 75, 60) : C(70, 60, 55);
  // Left unset until MakeRoot writes it through the pointer, so the root must be made before the
  // body.
  Transform* model;
  EnemyController& ec = MakeRoot(kind, std::string("Peasant") + GearName(gear), {}, &model);
  Humanoid h = BuildHumanoid(*model, 1, l);
  Hair(h, look == 0 ? C(90, 60, 30) : C(40, 30, 20));
  Belt(h, kLeather);
  if (gear != Gear::Bare) {
    if (look == 0) Club(h, 0.6f, 0.14f, kWood);
    else Sword(h, 0.6f, kIron);
  }
  // The controller is given the shield's body, not its visible pieces, so the object it refers to
  // is the one carrying the collider.
  if (gear == Gear::WeaponShield) ec.Shield = &TallShield(h, {0.5f, 0.55f}, kWood, kIron);
  // A weapon also makes the soldier tougher: two hits when bare, three when armed, with or without
  // a shield.
  return Finish(ec, h, gear == Gear::Bare ? 2 : 3, 3);
}

EnemyController& Viking(T kind, int look) {
  Gear gear = GearOf(kind);
  HumanLook l;
  l.shirt = look == 0 ? C(70, 95, 140) : C(110, 60, 50);
  l.pants = C(85, 70, 55);
  l.bulk = 1.1f;
  Transform* model;
  // The capsule is set by hand to suit the body: scale 1.03 gives 1.8 * 1.03, about 1.85 m.
  // Changing one without the other leaves the walking capsule too tall or too short for the
  // figure.
  EnemyController& ec = MakeRoot(kind, std::string("Viking") + GearName(gear), {1.85f, 0.32f}, &model);
  Humanoid h = BuildHumanoid(*model, 1.03f, l);
  HornedHelmet(h, kSteel, 0.16f);
  Beard(h, look == 0 ? C(200, 110, 40) : C(220, 200, 120), 0.18f);
  ShoulderFur(h);
  Belt(h, kLeather);
  if (gear != Gear::Bare) Axe(h, 0.7f, 0.22f);
  if (gear == Gear::WeaponShield) ec.Shield = &RoundShield(h, 0.62f, look == 0 ? C(170, 40, 40) : C(40, 90, 160), kIron);
  return Finish(ec, h, gear == Gear::Bare ? 2 : 3, 3);
}

EnemyController& Roman(T kind, int look) {
  Gear gear = GearOf(kind);
  HumanLook l;
  l.shirt = look == 0 ? C(175, 30, 30) : C(150, 40, 60);
  l.pants = C(200, 160, 110);
  l.boots = kLeather;
  Transform* model;
  EnemyController& ec = MakeRoot(kind, std::string("Legionary") + GearName(gear), {}, &model);
  Humanoid h = BuildHumanoid(*model, 1, l);
  CrestHelmet(h, kGold, kRed, false);
  Cuirass(h, look == 0 ? kSteel : kGold);
  Belt(h, kLeather);
  if (gear != Gear::Bare) Sword(h, 0.45f, kSteel);
  if (gear == Gear::WeaponShield) ec.Shield = &TallShield(h, {0.55f, 0.85f}, kRed, kGold);
  // Legionaries' shields take four hits where the other families' take three.
  return Finish(ec, h, gear == Gear::Bare ? 2 : 3, 4);
}

EnemyController& Saxon(T kind, int look) {
  Gear gear = GearOf(kind);
  HumanLook l;
  l.shirt = look == 0 ? C(50, 115, 55) : C(95, 120, 45);
  l.pants = C(110, 90, 60);
  Transform* model;
  EnemyController& ec = MakeRoot(kind, std::string("Saxon") + GearName(gear), {}, &model);
  Humanoid h = BuildHumanoid(*model, 1, l);
  ConeHelmet(h, kSteel);
  Beard(h, look == 0 ? C(120, 80, 40) : C(60, 45, 30));
  Belt(h, kDarkWood);
  // The spear goes to the soldier without a shield; the shield bearer gets a short sword instead,
  // so each armed form holds exactly one weapon in the right hand.
  if (gear == Gear::Weapon) Spear(h, *h.forearmR, 1.5f);
  if (gear == Gear::WeaponShield) {
    Sword(h, 0.5f, kIron);
    ec.Shield = &RoundShield(h, 0.6f, C(220, 190, 60), C(40, 90, 40));
  }
  return Finish(ec, h, gear == Gear::Bare ? 2 : 3, 3);
}

// Needs no GearOf, since this kind has a single form and is armed in it. Scale 1.12 makes a body
// of about 2.02 m for the 2.0 m capsule, and the look changes just the beard's colour.
EnemyController& Barbarian(int look) {
  HumanLook l;
  l.shirt = C(215, 160, 125);  // bare-chested
  l.pants = C(70, 55, 40);
  l.bulk = 1.25f;
  Transform* model;
  EnemyController& ec = MakeRoot(T::BarbarianVickingEnemyWithWeapon, "Barbarian", {2.0f, 0.36f}, &model);
  Humanoid h = BuildHumanoid(*model, 1.12f, l);
  HornedHelmet(h, kIron, 0.26f);
  Beard(h, look == 0 ? C(190, 60, 20) : C(30, 25, 20), 0.22f);
  ShoulderFur(h);
  Piece(*h.hips, "Kilt", P::Box, Vector3{0, -0.05f, 0} * h.s, Vector3{0.4f, 0.25f, 0.28f} * h.s, kFur);
  GreatAxe(h);
  return Finish(ec, h, 5, 2);
}

EnemyController& Spartan(int look) {
  HumanLook l;
  l.shirt = C(200, 150, 115);
  l.pants = C(170, 30, 30);
  l.boots = kBronze;
  l.bulk = 1.1f;
  Transform* model;
  EnemyController& ec = MakeRoot(T::SpartanWithShieldThatDeflectsArrows, "Spartan", {1.85f, 0.32f}, &model);
  Humanoid h = BuildHumanoid(*model, 1.03f, l);
  CrestHelmet(h, kBronze, look == 0 ? kRed : C(30, 30, 30), true);
  Piece(*h.head, "FacePlate", P::Box, Vector3{0, 0.1f, 0.12f} * h.s, Vector3{0.2f, 0.12f, 0.02f} * h.s, kBronze);
  Cuirass(h, kBronze);
  Cape(h, kRed);
  Spear(h, *h.forearmR, 2.0f);
  // The great round shield catches arrows until it falls; it is not worn down like a shield bearer's.
  Transform& shield = RoundShield(h, 0.85f, kBronze, C(140, 80, 30));
  // The handler goes on the shield's own object, the one with the box collider, so it sits where
  // arrows strike the shield.
  shield.gameObject().AddComponent<ShieldHandler>();
  Piece(shield, "Lambda", P::Box, Vector3{0, 0, 0.045f} * h.s, Vector3{0.06f, 0.35f, 0.01f} * h.s, kRed, {0, 0, 25});
  ec.Shield = &shield;
  return Finish(ec, h, 4, 2);
}

// The soldier who carries his shield over his head, with both arms raised to hold it.
EnemyController& ShieldOverHead(int look) {
  HumanLook l;
  l.shirt = look == 0 ? C(175, 30, 30) : C(150, 40, 60);
  l.pants = C(200, 160, 110);
  Transform* model;
  EnemyController& ec = MakeRoot(T::RomanEnemyThatHoldWeaponShieldOnTheirHead, "Legionary Under Shield", {}, &model);
  // The last argument leaves out the usual arm bones. Built with them, the body would have two
  // swinging arms besides the two raised ones made below. Sizes in this builder skip h.s because
  // the scale is 1.
  Humanoid h = BuildHumanoid(*model, 1, l, false);
  CrestHelmet(h, kGold, kRed, false);
  Cuirass(h, kSteel);
  // Raised arms on their own bones, so the walking clips leave them holding the shield.
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    // The names HoldL and HoldR matter: the clips look for ArmL and ArmR, so a bone called that
    // would be swung. The capsule is centred 0.25 above the joint, which makes the arm turn about
    // the shoulder.
    Transform& arm = Bone(*h.spine, side == 0 ? "HoldL" : "HoldR", {0.24f * x, 0.46f, 0}, Shape::Capsule({0, 0.25f, 0}, 0.06f, 0.5f), 4);
    Piece(arm, "Arm", P::Capsule, {0, 0.25f, 0}, {0.11f, 0.5f, 0.11f}, l.skin);
    // Each arm leans 12 degrees outwards. From a shoulder at 0.24 the 0.5 arm ends about 0.34 out
    // and 0.95 up, just under the shield's lower face at 0.99 and inside its half width of 0.375.
    arm.SetLocalEulerAngles({0, 0, -x * 12});
  }
  // Empty stand-ins where the clips expect arms: bound, but moving nothing.
  for (const char* path : {"ArmL", "ArmR"}) {
    GameObject* arm = GameObject::Create(path, h.spine);
    // The fourth letter of "ArmL" or "ArmR" gives the side. The forearm has to be a child of the
    // arm, since clips find bones by their path.
    GameObject::Create(path[3] == 'L' ? "ForearmL" : "ForearmR", &arm->transform());
  }
  // The shield lies flat, so here y is the thin axis and z the long one. It hangs on the spine,
  // not on an arm, and so stays put over the head while the arms are just for show.
  Transform& shield = ShieldBody(*h.spine, {0, 1.02f, 0.05f}, {0.75f, 0.06f, 1.0f});
  Piece(shield, "Face", P::Box, {0, 0, 0}, {0.75f, 0.06f, 1.0f}, kRed);
  Piece(shield, "Band", P::Box, {0, 0.035f, 0}, {0.75f, 0.01f, 0.08f}, kGold);
  ec.Shield = &shield;
  return Finish(ec, h, 3, 4);
}

EnemyController& Archer(int look) {
  HumanLook l;
  l.shirt = look == 0 ? C(60, 100, 50) : C(90, 80, 50);
  l.pants = C(80, 65, 45);
  Transform* model;
  EnemyController& ec = MakeRoot(T::MercenaryArcherWithOnlyBow, "Mercenary Archer", {}, &model);
  Humanoid h = BuildHumanoid(*model, 1, l);
  Hood(h, look == 0 ? C(40, 80, 35) : C(70, 60, 40));
  Belt(h, kLeather);
  // Bow(h) is evaluated before FitArcher starts, so the bow is already in the hand when the
  // controller is wired to it. The cast holds because MakeRoot makes this kind as an
  // EnemyArcherController.
  EnemyWeapons::FitArcher(static_cast<EnemyArcherController&>(ec), h, Bow(h));
  Piece(*h.spine, "Quiver", P::Cylinder, {0.08f, 0.3f, -0.17f}, {0.12f, 0.45f, 0.12f}, kLeather, {0, 0, 15});
  for (int i = 0; i < 3; ++i)
    Piece(*h.spine, "Fletch", P::Box, {0.1f + 0.03f * i, 0.56f, -0.17f}, {0.02f, 0.1f, 0.02f}, kBone, {0, 0, 15});
  return Finish(ec, h, 2, 2);
}

EnemyController& SpearThrower(int look) {
  HumanLook l;
  l.shirt = look == 0 ? C(190, 160, 110) : C(160, 120, 90);
  l.pants = C(110, 80, 50);
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemySpearThrower, "Spear Thrower", {}, &model);
  Humanoid h = BuildHumanoid(*model, 1, l);
  Hair(h, C(30, 25, 20));
  Piece(*h.head, "Headband", P::Cylinder, Vector3{0, 0.18f, 0}, Vector3{0.27f, 0.04f, 0.27f}, kRed);
  // The spear in the hand is the one handed to the controller; the three on the back are plain
  // pieces and are never thrown by this wiring.
  EnemyWeapons::FitSpearThrower(static_cast<EnemySpearThrowerControlller&>(ec), Spear(h, *h.forearmR, 1.6f));
  // The spares fan out as i grows: x goes -0.05, 0, 0.05 while the tilt goes 20, 12, 4 degrees.
  for (int i = 0; i < 3; ++i)
    Piece(*h.spine, "SpareSpear", P::Cylinder, {-0.05f + 0.05f * i, 0.3f, -0.16f}, {0.03f, 1.3f, 0.03f}, kWood, {0, 0, 20.0f - 8 * i});
  return Finish(ec, h, 2, 2);
}

EnemyController& Thief(int look) {
  HumanLook l;
  l.shirt = look == 0 ? C(45, 35, 60) : C(35, 40, 40);
  l.pants = C(30, 30, 35);
  l.boots = kBlack;
  l.bulk = 0.9f;
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemyThiefThatPlaceBomb, "Thief", {1.6f, 0.27f}, &model);
  // Scale 0.9 gives a body of 1.62 m for the 1.6 m capsule; the smaller bulk matches the narrower
  // radius.
  Humanoid h = BuildHumanoid(*model, 0.9f, l);
  Hood(h, l.shirt);
  Piece(*h.head, "Mask", P::Box, Vector3{0, 0.13f, 0.12f} * h.s, Vector3{0.24f, 0.06f, 0.03f} * h.s, kBlack);
  Piece(*h.spine, "Sack", P::Sphere, Vector3{0.12f, 0.1f, -0.18f} * h.s, Vector3{0.3f, 0.32f, 0.25f} * h.s, C(150, 120, 80));
  // FitThief is given just the controller and the scale, so nothing built above is passed to it.
  EnemyWeapons::FitThief(static_cast<EnemyThiefController&>(ec), h.s);
  return Finish(ec, h, 2, 2);
}

// ---- ogres and the demon: big humanoids ----
EnemyController& Ogre(T kind, int index) {
  // The index is used unchecked, so it must be 0, 1 or 2: the number of boss templates may not
  // exceed the three colours listed here. The same holds for the demon, the dragon and the other
  // indexed beasts.
  const Color skins[3] = {C(105, 140, 60), C(110, 125, 130), C(140, 100, 70)};
  HumanLook l;
  l.skin = skins[index];
  l.shirt = skins[index];
  l.pants = C(90, 65, 40);
  l.boots = C(60, 45, 30);
  l.bulk = 1.45f;
  // Size and toughness grow together with the index: scale 2.0, 2.2, 2.4 and 30, 40, 50 hits. The
  // capsule is worked out from the scale, so index 0 is 3.6 m tall with a radius of 0.32 * 2 *
  // 1.45, about 0.93 m.
  float s = 2.0f + 0.2f * index;
  Transform* model;
  std::string name = kind == T::BossEnemyWithNoWeapon ? "Ogre" : kind == T::BossEnemyWithWeapon ? "Ogre Brute" : "Ogre Guard";
  EnemyController& ec = MakeRoot(kind, name, {1.8f * s, 0.32f * s * l.bulk}, &model);
  Humanoid h = BuildHumanoid(*model, s, l);
  Piece(*h.spine, "Belly", P::Sphere, Vector3{0, 0.2f, 0.06f} * s, Vector3{0.5f, 0.45f, 0.36f} * s, l.skin);
  Piece(*h.hips, "Loincloth", P::Box, Vector3{0, -0.05f, 0.02f} * s, Vector3{0.45f, 0.25f, 0.3f} * s, kLeather);
  Piece(*h.head, "TuskL", P::Cone, Vector3{-0.06f, 0.06f, 0.12f} * s, Vector3{0.04f, 0.09f, 0.04f} * s, kBone);
  Piece(*h.head, "TuskR", P::Cone, Vector3{0.06f, 0.06f, 0.12f} * s, Vector3{0.04f, 0.09f, 0.04f} * s, kBone);
  Piece(*h.head, "Brow", P::Box, Vector3{0, 0.19f, 0.1f} * s, Vector3{0.24f, 0.05f, 0.06f} * s, l.skin);
  // The eyes were made by BuildHumanoid and are found again by name. If those names change the
  // test skips them and the eyes simply stay as they were, with no glow and no error.
  for (Transform* eye : {h.head->Find("EyeL"), h.head->Find("EyeR")})
    if (eye) eye->GetComponent<MeshRenderer>()->material = Glow(C(255, 200, 40));
  if (kind != T::BossEnemyWithNoWeapon) Club(h, 0.9f, 0.22f, kDarkWood);
  if (kind == T::BossEnemyWithWeaponShield) ec.Shield = &TallShield(h, {0.6f, 0.7f}, kDarkWood, kIron);
  return Finish(ec, h, 30 + 10 * index, 10);
}

EnemyController& Demon(int index) {
  const Color skins[3] = {C(170, 30, 25), C(110, 20, 60), C(60, 20, 20)};
  HumanLook l;
  l.skin = l.shirt = skins[index];
  l.pants = kBlack;
  l.boots = kBlack;
  l.bulk = 1.3f;
  // Scales 2.4, 2.6 and 2.8 go with 50, 60 and 70 hits.
  float s = 2.4f + 0.2f * index;
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemyDemonBoss, "Demon", {1.8f * s, 0.3f * s * l.bulk}, &model);
  Humanoid h = BuildHumanoid(*model, s, l);
  HornedHelmet(h, skins[index], 0.2f);
  // HornedHelmet gives horns a fixed bone colour, so they are blackened afterwards. There is no
  // null test, because the call above has just made both; renaming the horns there would break
  // these lines.
  h.head->Find("HornL")->GetComponent<MeshRenderer>()->material.color = kBlack;
  h.head->Find("HornR")->GetComponent<MeshRenderer>()->material.color = kBlack;
  for (Transform* eye : {h.head->Find("EyeL"), h.head->Find("EyeR")})
    if (eye) eye->GetComponent<MeshRenderer>()->material = Glow(C(255, 230, 60));
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    // Wings are pieces on the spine without bone or collider: arrows pass through them and they do
    // not flap by themselves. Both turns change sign with x, which mirrors the pair.
    Piece(*h.spine, "Wing", P::Box, Vector3{0.45f * x, 0.45f, -0.2f} * s, Vector3{0.8f, 0.55f, 0.03f} * s, C(70, 15, 15), {0, -x * 25, x * 20});
  }
  Piece(*h.hips, "Tail", P::Cone, Vector3{0, -0.05f, -0.35f} * s, Vector3{0.08f, 0.6f, 0.08f} * s, skins[index], {-120, 0, 0});
  return Finish(ec, h, 50 + 10 * index, 10);
}

// ---- four-legged beasts ----
// A ballista lashed on the back: frame, bow arms and a loaded bolt.
void Ballista(Quadruped& q) {
  float L = q.length;
  Transform& b = *q.body;
  // The height of the back above the body bone, from length and girth. Buffalo repeats this
  // formula to place the firing gear, so the two must change together. At length 2.6 and girth
  // 1.15 it is about 0.48 m.
  float top = q.length * 0.16f * q.girth;
  Piece(b, "Saddle", P::Box, {0, top, 0}, Vector3{0.5f, 0.12f, 0.8f} * L, kRed);
  Piece(b, "Stock", P::Box, {0, top + 0.12f * L, 0.05f * L}, Vector3{0.08f, 0.08f, 0.7f} * L, kWood);
  Piece(b, "ArmL", P::Box, {-0.22f * L, top + 0.14f * L, 0.3f * L}, Vector3{0.45f, 0.05f, 0.05f} * L, kDarkWood, {0, -15, 0});
  Piece(b, "ArmR", P::Box, {0.22f * L, top + 0.14f * L, 0.3f * L}, Vector3{0.45f, 0.05f, 0.05f} * L, kDarkWood, {0, 15, 0});
}
// The size is a fraction of the body length, not metres: 0.28 on a 3.4 m boss makes a horn of
// about 0.95 m. Multiplying by -x tips both horns outwards.
void Horns(Quadruped& q, Color c, float size) {
  float L = q.length;
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    Piece(*q.head, "Horn", P::Cone, {x * 0.14f * L, 0.08f * L, 0.02f * L}, Vector3{0.05f, size, 0.05f} * L, c, {0, 0, -x * 65});
  }
}

EnemyController& Buffalo(T kind, int index) {
  // True for both boss kinds, the one with a ballista and the one without. For the small buffalo
  // the index changes nothing, so its variants come out alike; that also keeps the index out of
  // the hide table.
  bool boss = kind != T::EnemyBuffaloTheDestoryerThatShootBallista;
  QuadLook look;
  const Color hides[3] = {C(70, 45, 30), C(50, 40, 35), C(95, 60, 35)};
  look.hide = boss ? hides[index] : C(130, 95, 60);
  look.belly = C(40, 30, 25);
  look.horn = kBone;
  look.eyes = boss ? C(255, 60, 30) : C(30, 20, 10);
  // Bosses measure 3.4, 3.7 and 4.0 m. Nearly everything else is a share of this length, so it is
  // the one number to change for a bigger beast.
  look.length = boss ? 3.4f + 0.3f * index : 2.6f;
  look.height = look.length * 0.45f;
  look.girth = 1.15f;
  Transform* model;
  const char* name = kind == T::BuffaloBossTheDestroyer ? "Buffalo Destroyer"
                     : boss                                 ? "Ballista Buffalo Lord"
                                                            : "Ballista Buffalo";
  EnemyController& ec = MakeRoot(kind, name, {look.height * 1.3f, look.length * 0.3f, FourLegs}, &model);
  Quadruped q = BuildQuadruped(*model, look);
  Horns(q, look.horn, boss ? 0.28f : 0.2f);
  Piece(*q.neck, "Hump", P::Sphere, {0, 0.12f * look.length, -0.05f * look.length}, Vector3{0.35f, 0.3f, 0.4f} * look.length, C(40, 28, 20));
  // The test matches the class chosen in MakeRoot: the destroyer has a different controller, so
  // casting it to the ballista one would be invalid.
  if (kind != T::BuffaloBossTheDestroyer) {
    Ballista(q);
    float top = q.length * 0.16f * q.girth;
    // The point passed is on the body's centre line, 0.2 of the length above the back, which is
    // 0.08 above the centre of the stock that Ballista built.
    EnemyWeapons::FitBallista(static_cast<BuffaloBossTheDestoryerThatShootBallista&>(ec), *q.body,
                              {0, top + 0.2f * q.length, 0.1f * q.length}, q.length);
  }
  // Does for a beast what Finish does for a humanoid, leaving the shield count as the controller
  // has it. The dust puffs in front of the head, where the beast strikes.
  ec.MaxHitToTake = boss ? 40 + 10 * index : 8;
  ec.PoisonBone = q.body;
  ec.DamageParticle = &StrikeDust(*q.head, {0, 0, 0.2f * look.length}, look.length * 0.5f);
  return ec;
}

EnemyController& Wolf(T kind, int index) {
  // The mini boss is a different wolf, not a scaled copy: it has one dark hide for any index,
  // while the great wolf takes a hide per index. Lengths run 1.6, 1.7, 1.8 against 2.6, 2.8, 3.0,
  // and hits 15, 20, 25 against 30, 40, 50.
  bool mini = kind == T::EnemyMiniWolfBoss;
  QuadLook look;
  const Color hides[3] = {C(120, 120, 125), C(160, 155, 150), C(80, 80, 90)};
  look.hide = mini ? C(45, 40, 45) : hides[index];
  look.belly = mini ? C(90, 85, 90) : C(210, 205, 200);
  look.eyes = mini ? C(255, 60, 40) : C(255, 210, 40);
  look.length = mini ? 1.6f + 0.1f * index : 2.6f + 0.2f * index;
  look.height = look.length * 0.5f;
  look.girth = 0.8f;
  Transform* model;
  EnemyController& ec = MakeRoot(kind, mini ? "Shadow Wolf" : "Great Wolf", {look.height * 1.3f, look.length * 0.25f, FourLegs}, &model);
  Quadruped q = BuildQuadruped(*model, look);
  float L = look.length;
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    // Ears, snout and fangs are pieces of the head bone placed by shares of the length, so they
    // keep their proportions across sizes.
    Piece(*q.head, "Ear", P::Cone, {x * 0.06f * L, 0.1f * L, 0.02f * L}, Vector3{0.06f, 0.1f, 0.04f} * L, look.hide);
  }
  Piece(*q.head, "Snout", P::Box, {0, -0.02f * L, 0.22f * L}, Vector3{0.08f, 0.07f, 0.12f} * L, look.hide);
  Piece(*q.head, "Fangs", P::Box, {0, -0.06f * L, 0.25f * L}, Vector3{0.07f, 0.02f, 0.06f} * L, kBone);
  ec.MaxHitToTake = mini ? 15 + 5 * index : 30 + 10 * index;
  ec.PoisonBone = q.body;
  ec.DamageParticle = &StrikeDust(*q.head, {0, 0, 0.25f * L}, L * 0.4f);
  return ec;
}

// ---- spiders ----
EnemyController& GiantSpider(T kind, int index) {
  // One body serves both spiders: the egg layer differs in colours, name and the sac behind. Size,
  // 2.2, 2.5 or 2.8 m, and hits, 40, 50 or 60, depend on the index alone.
  bool layer = kind == T::EnemySpiderThatLayEggsBoss;
  SpiderLook look;
  const Color bodies[3] = {C(60, 30, 75), C(40, 40, 50), C(80, 25, 30)};
  look.body = layer ? C(150, 170, 110) : bodies[index];
  look.legs = layer ? C(110, 120, 80) : C(35, 25, 40);
  look.marks = layer ? C(230, 230, 200) : C(200, 30, 30);
  look.eyes = layer ? C(120, 255, 120) : C(255, 40, 40);
  look.size = 2.2f + 0.3f * index;
  Transform* model;
  EnemyController& ec = MakeRoot(kind, layer ? "Brood Mother" : "Venom Spider", {look.size * 0.7f, look.size * 0.45f, EnemyAnimations::Skeleton::Spider}, &model);
  Spider sp = BuildSpider(*model, look);
  if (layer) {
    Piece(*sp.body, "EggSac", P::Sphere, {0, -0.1f * look.size, -0.55f * look.size}, Vector3{0.45f, 0.4f, 0.45f} * look.size,
          C(240, 235, 210));
  }
  // Both kinds come through this cast, so the egg layer's controller has to derive from the
  // shooting one.
  EnemyWeapons::FitSpider(static_cast<EnemySpiderThatShootController&>(ec), *sp.body, look.size);
  ec.MaxHitToTake = 40 + 10 * index;
  ec.PoisonBone = sp.body;
  return ec;
}

// The spider child is animated as an unarmed soldier: its four moving legs sit on the soldier's
// leg and arm bones (swinging fore and aft), the middle pair rides on the body.
EnemyController& SpiderChild(int look) {
  Color body = look == 0 ? C(30, 30, 35) : C(70, 40, 30), legs = C(20, 20, 22);
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemySpiderChild, "Spiderling", {0.35f, 0.25f}, &model);
  // The root size names no skeleton, so the humanoid default applies and the bones must bear the
  // soldier's names under the soldier's parents: Hips, then Spine, then Head. Renaming or moving
  // one leaves its clip track without a bone.
  Transform& hips = Bone(*model, "Hips", {0, 0.2f, 0}, Shape::Box({0, 0, -0.06f}, {0.3f, 0.18f, 0.36f}), 2);
  Piece(hips, "Abdomen", P::Sphere, {0, 0.02f, -0.12f}, {0.3f, 0.22f, 0.3f}, body);
  Transform& spine = Bone(hips, "Spine", {0, 0, 0.08f}, Shape::Box({0, 0, 0.02f}, {0.2f, 0.14f, 0.16f}), 1);
  Piece(spine, "Thorax", P::Sphere, {0, 0, 0.02f}, {0.2f, 0.14f, 0.18f}, body);
  Transform& head = Bone(spine, "Head", {0, 0, 0.12f}, Shape::Capsule({0, 0, 0.02f}, 0.06f, 0.12f, 2), 0.5f);
  // Bodies put together bone by bone tag their own head; the dragon and the catapult's crewman do
  // the same.
  head.gameObject().tag = "Head";
  Piece(head, "HeadPiece", P::Sphere, {0, 0, 0.02f}, {0.12f, 0.1f, 0.12f}, body);
  Piece(head, "Eyes", P::Box, {0, 0.03f, 0.07f}, {0.08f, 0.02f, 0.01f}, Color::black())->GetComponent<MeshRenderer>()->material =
      Glow(C(255, 50, 50));
  // Makes an upper leg and a shin. The side comes from the sign of at.x, so callers must not pass
  // zero expecting a middle leg. Bones have to keep an identity rest rotation, so the yaw turns
  // the knee's offset and not the bone, and the pieces are then aimed along the offsets.
  auto leg = [&](Transform& parent, const char* name, const char* lower, Vector3 at, float yaw) {
    float x = at.x < 0 ? -1.0f : 1.0f;
    Quaternion turn = Quaternion::Euler(0, yaw, 0);
    // The knee rises 0.06 and the foot drops 0.25 from it. With hips at 0.2 the knee is at 0.26
    // and the foot at 0.01, just above the ground; the body height and these two must stay in
    // step.
    Vector3 knee = turn * Vector3{x * 0.2f, 0.06f, 0};
    Transform& upper = Bone(parent, name, at, Shape::Capsule(knee * 0.5f, 0.02f, 0.22f, 0), 0.2f);
    Piece(upper, "Upper", P::Capsule, knee * 0.5f, {0.03f, 0.22f, 0.03f}, legs,
          Quaternion::FromToRotation(Vector3::up(), knee).eulerAngles());
    Transform& shin = Bone(upper, lower, knee, Shape::Capsule(Vector3{x * 0.04f, -0.12f, 0}, 0.018f, 0.2f), 0.1f);
    Vector3 foot{x * 0.08f, -0.25f, 0};
    Piece(shin, "Lower", P::Capsule, foot * 0.5f, {0.025f, foot.magnitude(), 0.025f}, legs,
          Quaternion::FromToRotation(Vector3::up(), foot).eulerAngles());
  };
  // Left and right take opposite yaws to mirror each other. The pair on the spine turns with the
  // front of the body, the other two pairs with the hips.
  leg(hips, "LegL", "ShinL", {-0.08f, 0, -0.08f}, 35);
  leg(hips, "LegR", "ShinR", {0.08f, 0, -0.08f}, -35);
  leg(spine, "ArmL", "ForearmL", {-0.08f, 0, 0.04f}, -35);
  leg(spine, "ArmR", "ForearmR", {0.08f, 0, 0.04f}, 35);
  leg(hips, "MidL", "MidShinL", {-0.1f, 0, 0.02f}, 5);
  leg(hips, "MidR", "MidShinR", {0.1f, 0, 0.02f}, -5);
  // Any hit that counts kills it, for either look.
  ec.MaxHitToTake = 1;
  ec.PoisonBone = &hips;
  ec.DamageParticle = &StrikeDust(head, {0, 0, 0.08f}, 0.3f);
  return ec;
}

// ---- the dragon ----
EnemyController& Dragon(int index) {
  const Color scales[3] = {C(40, 110, 50), C(150, 35, 30), C(40, 40, 60)};
  Color hide = scales[index], belly = C(210, 180, 110), wing = C(90, 30, 30);
  // Offsets and sizes are authored for index 0 and multiplied by k, which is 1, 1.15 or 1.3. Bone
  // masses are not scaled, so a larger dragon weighs the same. A new part has to use k in both
  // offset and size or it drifts out of place on the bigger ones.
  const float k = 1.0f + 0.15f * index;  // overall size
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemyTheDragonBoss, "Dragon", {4.0f * k, 1.8f * k, EnemyAnimations::Skeleton::Dragon}, &model);
  Transform& body = Bone(*model, "Body", Vector3{0, 2.4f, 0} * k, Shape::Box({0, 0, 0}, Vector3{2.0f, 1.8f, 4.2f} * k), 400);
  // The size is given before the turn: the 4.4 length ends up along z and the 1.8 becomes the
  // height, which agrees with the 2.0 by 1.8 by 4.2 collider.
  Piece(body, "Barrel", P::Capsule, {0, 0, 0}, Vector3{2.0f, 4.4f, 1.8f} * k, hide, {90, 0, 0});
  Piece(body, "Belly", P::Box, Vector3{0, -0.7f, 0} * k, Vector3{1.4f, 0.5f, 3.0f} * k, belly);
  for (int i = 0; i < 4; ++i)
    Piece(body, "Spine", P::Cone, Vector3{0, 0.95f, 1.2f - 0.8f * i} * k, Vector3{0.3f, 0.5f, 0.3f} * k, belly);
  // A capsule collider can lie just along a local axis, so this one runs straight along z while
  // the visible neck tilts. Tilting the bone instead would break the identity rest pose the clips
  // rely on.
  Transform& neck = Bone(body, "Neck", Vector3{0, 0.5f, 2.0f} * k, Shape::Capsule(Vector3{0, 0.6f, 0.6f} * k, 0.45f * k, 2.0f * k, 2), 60);
  Piece(neck, "NeckPiece", P::Capsule, Vector3{0, 0.6f, 0.6f} * k, Vector3{0.8f, 2.2f, 0.8f} * k, hide, {50, 0, 0});
  Transform& head = Bone(neck, "Head", Vector3{0, 1.3f, 1.4f} * k, Shape::Box(Vector3{0, 0, 0.4f} * k, Vector3{0.9f, 0.7f, 1.4f} * k), 40);
  head.gameObject().tag = "Head";
  Piece(head, "Skull", P::Box, Vector3{0, 0, 0.4f} * k, Vector3{0.9f, 0.7f, 1.4f} * k, hide);
  Piece(head, "Jaw", P::Box, Vector3{0, -0.35f, 0.5f} * k, Vector3{0.75f, 0.2f, 1.2f} * k, belly);
  for (int side = 0; side < 2; ++side) {
    float x = side == 0 ? -1.0f : 1.0f;
    Piece(head, "Horn", P::Cone, Vector3{x * 0.3f, 0.5f, -0.2f} * k, Vector3{0.15f, 0.6f, 0.15f} * k, kBone, {-40, 0, -x * 15});
    Piece(head, "Eye", P::Sphere, Vector3{x * 0.42f, 0.15f, 0.5f} * k, Vector3::one() * (0.16f * k), Color::black())
        ->GetComponent<MeshRenderer>()->material = Glow(C(255, 200, 0));
    // The bone's origin is the shoulder and the box is centred 2.4 out, so the wing turns about
    // its root: at k = 1 it covers 0.1 to 4.7 m from the joint. Because x carries the sign, one
    // set of numbers serves both wings.
    Transform& w = Bone(body, side == 0 ? "WingL" : "WingR", Vector3{x * 0.8f, 0.7f, 0.6f} * k,
                        Shape::Box(Vector3{x * 2.4f, 0, -0.6f} * k, Vector3{4.6f, 0.15f, 2.6f} * k), 40);
    Piece(w, "Membrane", P::Box, Vector3{x * 2.4f, 0, -0.6f} * k, Vector3{4.6f, 0.08f, 2.6f} * k, wing);
    Piece(w, "Bone", P::Capsule, Vector3{x * 2.4f, 0.05f, 0.6f} * k, Vector3{0.2f, 4.8f, 0.2f} * k, hide, {0, 0, 90});
    Transform& l = Bone(body, side == 0 ? "LegL" : "LegR", Vector3{x * 0.8f, -0.6f, 0.2f} * k,
                        Shape::Capsule(Vector3{0, -0.7f, 0} * k, 0.3f * k, 1.6f * k), 40);
    Piece(l, "Leg", P::Capsule, Vector3{0, -0.7f, 0} * k, Vector3{0.55f, 1.6f, 0.55f} * k, hide);
    Piece(l, "Claw", P::Box, Vector3{0, -1.5f, 0.2f} * k, Vector3{0.6f, 0.2f, 0.8f} * k, belly);
  }
  Transform& tail = Bone(body, "Tail", Vector3{0, 0.2f, -2.1f} * k, Shape::Capsule(Vector3{0, 0, -1.0f} * k, 0.4f * k, 2.2f * k, 2), 50);
  Piece(tail, "TailPiece", P::Capsule, Vector3{0, 0, -1.0f} * k, Vector3{0.7f, 2.2f, 0.6f} * k, hide, {90, 0, 0});
  // The second half hangs on the first, so a bend in the tail carries on to its tip. Its joint at
  // -2.0 lies just inside the first piece, which ends at -2.1, and this hides the seam.
  Transform& tail2 = Bone(tail, "Tail2", Vector3{0, 0, -2.0f} * k, Shape::Capsule(Vector3{0, 0, -1.0f} * k, 0.25f * k, 2.0f * k, 2), 30);
  Piece(tail2, "TailTip", P::Cone, Vector3{0, 0, -1.0f} * k, Vector3{0.5f, 2.0f, 0.4f} * k, hide, {-90, 0, 0});
  // Follows the bones because it needs the finished head; k lets the fitted parts match the
  // dragon's size.
  EnemyWeapons::FitDragon(static_cast<EnemyTheDragonBoss&>(ec), head, k);
  ec.MaxHitToTake = 60 + 20 * index;
  ec.PoisonBone = &body;
  return ec;
}

// ---- the catapult: a wheeled frame with its throwing arm and the crewman who works it ----
EnemyController& Catapult(int look) {
  Color wood = look == 0 ? kWood : C(140, 100, 60);
  Transform* model;
  EnemyController& ec = MakeRoot(T::EnemyCatapult, "Catapult", {2.0f, 1.2f, EnemyAnimations::Skeleton::Machine}, &model);
  // The machine's parts are authored along its length; its arm and wheels turn about their own
  // z, so the model stands a quarter turn round and the chassis turns back inside it.
  model->SetLocalEulerAngles({0, -90, 0});
  // The chassis is a plain transform, not a bone. Its quarter turn cancels the model's, so the
  // frame and what hangs on it face the way the root faces.
  Transform& chassis = GameObject::Create("Chassis", model)->transform();
  chassis.SetLocalEulerAngles({0, 90, 0});
  Transform& frame = Bone(chassis, "Frame", {0, 0.55f, 0}, Shape::Box({0, 0.1f, 0}, {1.4f, 0.35f, 2.4f}), 200);
  Piece(frame, "BeamL", P::Box, {-0.6f, 0.1f, 0}, {0.16f, 0.2f, 2.4f}, wood);
  Piece(frame, "BeamR", P::Box, {0.6f, 0.1f, 0}, {0.16f, 0.2f, 2.4f}, wood);
  Piece(frame, "Cross", P::Box, {0, 0.1f, 0.9f}, {1.4f, 0.16f, 0.16f}, wood);
  Piece(frame, "Cross2", P::Box, {0, 0.1f, -0.9f}, {1.4f, 0.16f, 0.16f}, wood);
  Piece(frame, "UprightL", P::Box, {-0.5f, 0.7f, 0.2f}, {0.12f, 1.1f, 0.12f}, kDarkWood);
  Piece(frame, "UprightR", P::Box, {0.5f, 0.7f, 0.2f}, {0.12f, 1.1f, 0.12f}, kDarkWood);
  Piece(frame, "Axle", P::Cylinder, {0, 1.2f, 0.2f}, {0.12f, 1.1f, 0.12f}, kIron, {0, 0, 90});
  // The arm's pivot: x runs forward along the machine, z along the axle; the bucket is at the back.
  Transform& pivot = GameObject::Create("ShootingArm", &frame)->transform();
  // The same position as the axle piece above, so the arm swings round the axle; moving one means
  // moving the other.
  pivot.SetLocalPosition({0, 1.2f, 0.2f});
  pivot.SetLocalEulerAngles({0, -90, 0});
  // The bone sits at the pivot with no offset, so at rest both share one set of axes. The box
  // reaches mostly backwards, over the long side that carries the bucket.
  Transform& arm = Bone(pivot, "Arm", {0, 0, 0}, Shape::Box({-0.6f, 0.3f, 0}, {1.8f, 0.2f, 0.2f}), 40);
  Piece(arm, "Beam", P::Box, {-0.6f, 0.3f, 0}, {1.8f, 0.14f, 0.14f}, wood, {0, 0, 15});
  Piece(arm, "Bucket", P::Cylinder, {-1.45f, 0.55f, 0}, {0.45f, 0.2f, 0.45f}, kDarkWood);
  Piece(arm, "Weight", P::Box, {0.45f, -0.15f, 0}, {0.5f, 0.5f, 0.5f}, kIron);
  const char* wheels[4] = {"WheelFL", "WheelFR", "WheelBL", "WheelBR"};
  std::vector<Transform*> tyres;
  for (int i = 0; i < 4; ++i) {
    // Odd i is the right side and i below 2 the front, matching the order of the names. The
    // wheel's centre is 0.55 - 0.15 = 0.4 above the ground for a radius of 0.38.
    float x = i % 2 == 0 ? -0.78f : 0.78f, z = i < 2 ? 0.85f : -0.85f;
    Transform& w = Bone(frame, wheels[i], {x, -0.15f, z}, Shape::Capsule({0, 0, 0}, 0.38f, 0.8f, 0), 20);
    // The tyre is a node of its own between bone and pieces, so it can be spun while the wheel's
    // body and collider stay still. The spoke is what makes the spin visible on a plain round
    // wheel.
    Transform& tyre = GameObject::Create("Tyre", &w)->transform();
    tyre.SetLocalEulerAngles({0, -90, 0});
    Piece(tyre, "Wheel", P::Cylinder, {0, 0, 0}, {0.76f, 0.14f, 0.76f}, kDarkWood, {90, 0, 0});
    Piece(tyre, "Hub", P::Cylinder, {0, 0, 0}, {0.2f, 0.18f, 0.2f}, kIron, {90, 0, 0});
    Piece(tyre, "Spoke", P::Box, {0, 0, 0}, {0.7f, 0.06f, 0.16f}, kWood);
    tyres.push_back(&tyre);
  }
  // The crewman riding at the back: a shot to his head ends the machine.
  Transform& crew = Bone(frame, "Crew", {0, 0.6f, -0.9f}, Shape::Box({0, 0.2f, 0}, {0.36f, 0.5f, 0.24f}), 15);
  Piece(crew, "Body", P::Box, {0, 0.2f, 0}, {0.36f, 0.5f, 0.24f}, C(120, 90, 60));
  Transform& head = Bone(crew, "Head", {0, 0.5f, 0}, Shape::Capsule({0, 0.12f, 0}, 0.13f, 0.28f), 4);
  head.gameObject().tag = "Head";
  Piece(head, "Skull", P::Sphere, {0, 0.12f, 0}, {0.25f, 0.27f, 0.25f}, C(220, 175, 140));
  Piece(head, "Cap", P::Sphere, {0, 0.2f, 0}, {0.27f, 0.14f, 0.27f}, kRed);
  // The point passed is over the bucket: same x, and 0.8 against the bucket's centre of 0.55. The
  // tyres vector is local to this function, but the transforms it points to belong to the scene
  // and live on.
  EnemyWeapons::FitCatapult(static_cast<EnemyCatapultController&>(ec), pivot, {-1.45f, 0.8f, 0}, tyres, frame);
  ec.MaxHitToTake = 6;
  ec.PoisonBone = &frame;
  return ec;
}

// ---- every kind ----
EnemyController& Build(T kind, int variant) {
  // There is no default on purpose of the fallback below: a compiler that checks enum switches can
  // then point out a kind with no case. The variant is passed on unchecked; its meaning, a look or
  // a boss index, is the builder's business.
  switch (kind) {
    case T::NormalEnemyNoWeapon: case T::NormalEnemyWithWeapon: case T::NormalEnemyWithWeaponShield:
      return Peasant(kind, variant);
    case T::VickingEnemyNoWeapon: case T::VickingEnemyWithWeapon: case T::VickingEnemyWithWeaponShield:
      return Viking(kind, variant);
    case T::RomanEnemyWithNoWeapon: case T::RomanEnemyWithWeapon: case T::RomanEnemyWithWeaponShield:
      return Roman(kind, variant);
    case T::SaxonEnemyWithNoWeapon: case T::SaxonEnemyWithWeapon: case T::SaxonEnemyWithWeaponShield:
      return Saxon(kind, variant);
    case T::BossEnemyWithNoWeapon: case T::BossEnemyWithWeapon: case T::BossEnemyWithWeaponShield:
      return Ogre(kind, variant);
    case T::MercenaryArcherWithOnlyBow: return Archer(variant);
    case T::SpiderBossThatShoot: case T::EnemySpiderThatLayEggsBoss: return GiantSpider(kind, variant);
    case T::EnemyThiefThatPlaceBomb: return Thief(variant);
    case T::RomanEnemyThatHoldWeaponShieldOnTheirHead: return ShieldOverHead(variant);
    case T::EnemySpearThrower: return SpearThrower(variant);
    case T::BuffaloBossTheDestroyer: case T::BuffaloBossTheDestoryerThatShootBallista:
    case T::EnemyBuffaloTheDestoryerThatShootBallista:
      return Buffalo(kind, variant);
    case T::EnemyCatapult: return Catapult(variant);
    case T::EnemyWolfBoss: case T::EnemyMiniWolfBoss: return Wolf(kind, variant);
    case T::EnemyDemonBoss: return Demon(variant);
    case T::EnemyTheDragonBoss: return Dragon(variant);
    case T::EnemySpiderChild: return SpiderChild(variant);
    case T::BarbarianVickingEnemyWithWeapon: return Barbarian(variant);
    case T::SpartanWithShieldThatDeflectsArrows: return Spartan(variant);
  }
  // Reached for a value that has no case above. A plain peasant is returned so that the caller,
  // which needs a reference, still gets a complete enemy.
  return Peasant(T::NormalEnemyNoWeapon, 0);
}

}  // namespace

EnemyTemplates& EnemyTemplates::Get() {
  Runtime& rt = Runtime::Current();
  EnemyTemplates& store = rt.Service<EnemyTemplates>();
  // The store belongs to the current runtime, so a new runtime builds its own set. The flag is
  // raised before the work starts: a nested call during building gets the part-filled store
  // instead of starting over without end.
  if (store.built_) return store;
  store.built_ = true;
  // Sends new objects into the templates area while it is in scope. It has to stay alive to the
  // end of the function, since the blood effect is made under it as well.
  ScopedBuildTarget target(rt.templates());
  for (int k = 0; k < EnemyType::kKinds; ++k) {
    auto kind = T(k);
    // Kinds picked by index get a template per boss level; the rest get a number of looks to
    // choose among.
    int count = EnemyManager::Kind(kind).pick == EnemyManager::Pick::Index ? kBossTemplates : kRandomLooks;
    for (int v = 0; v < count; ++v) {
      EnemyController& ec = Build(kind, v);
      ec.gameObject().name += " " + std::to_string(v);
      // Pushed in order of v, so the place in the list equals the variant. MakeLevelEnemy relies
      // on this when it uses BossIndex as a position.
      store.kinds[size_t(k)].push_back(&ec);
    }
  }
  GameObject* blood = GameObject::Create("Blood");
  auto& ps = EffectLooks::Add(*blood, EffectLooks::kBlood);
  // Blood is a single burst, so looping is turned off after the look has been applied.
  ps.main.loop = false;
  store.Blood = blood;
  return store;
}

void EnemyTemplates::FillEnemyManager(EnemyManager& manager) const {
  // Each list is emptied before it is filled, so a second call does not double the entries. This
  // reads the store as it is and builds nothing: call it on what Get returns. PrefabsOf must give
  // a list for each kind, as the pointer is used directly.
  for (int k = 0; k < EnemyType::kKinds; ++k) {
    EnemyManager::EnemiesPrefabs* list = manager.PrefabsOf(T(k));
    list->Prefabs.clear();
    for (const Ref<EnemyController>& t : kinds[size_t(k)]) list->Prefabs.push_back({t});
  }
}

GameObject* EnemyTemplates::MakeLevelEnemy(const EnemyType& type) {
  // Checked before anything else because the kind becomes an array position on the next line.
  if (!EnemyManager::IsKind(type.enemyType)) return nullptr;
  const auto& list = Get().kinds[size_t(type.enemyType)];
  // Kinds not picked by index take the first look. A negative BossIndex counts as 0, so -1 gives
  // the first boss, while one past the end, such as 3 in a list of three, yields null below;
  // callers must be ready for that.
  size_t index = EnemyManager::Kind(type.enemyType).pick == EnemyManager::Pick::Index ? size_t(std::max(0, type.BossIndex)) : 0;
  if (index >= list.size() || !list[index]) return nullptr;
  // The level gets a clone, so what happens to it leaves the template unchanged.
  return Instantiate(list[index]->gameObject());
}

}  // namespace wb

namespace wb {

void EnemyTemplates::RegisterStateDump() {
  // The function is stored and run at each dump, so it looks up the manager at that moment and
  // captures nothing. Without a manager the result is an empty array, not an error.
  StateDump::Register("enemies", [] {
    Json list = Json::array();
    if (!EnemyManager::instance) return list;
    // The true asks for inactive enemies too, which is why activity is reported per entry. The
    // search covers the manager's own object and what is parented under it.
    for (EnemyController* e : EnemyManager::instance->gameObject().GetComponentsInChildren<EnemyController>(true)) {
      Vector3 p = e->transform().position();
      list.push_back({{"kind", int(e->MyType.enemyType)},
                      {"active", e->gameObject().activeInHierarchy()},
                      {"dead", e->dead},
                      {"position", {p.x, p.y, p.z}}});
    }
    return list;
  });
}

}  // namespace wb
