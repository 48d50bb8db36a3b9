#include "content/PlayerRig.h"

#include <string>
#include <vector>

#include "content/ArrowTemplates.h"
#include "content/EffectLooks.h"
#include "content/Palette.h"
#include "core/WorldScale.h"
#include "enemies/AnimatorController.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "player/AnimatorEventHandler.h"
#include "player/ArrowShootController.h"
#include "player/ArrowSkinManager.h"
#include "player/BlendShapeController.h"
#include "player/LaunchAim.h"
#include "player/LaunchArrow.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerManager.h"
#include "player/PoseFieldOfView.h"

namespace wb {

// The archer's rig is first-person: it rides on the camera, drawn in metres at the world's scale
// like everything else, so that its arrows are the size of the arrows in the field and leave the
// bow where the camera sees the bow.

namespace {
using namespace palette;

// In the camera's axes (x right, y up, z forward), drawn metres times kRig.
constexpr float kRig = WorldScale::kPerMetre;
constexpr Vector3 kShoulderL = Vector3{-0.3f, -0.46f, 0.3f} * kRig;
constexpr Vector3 kGripFromShoulder = Vector3{0.13f, 0.16f, 0.65f} * kRig;  // the bow hand, low on the left
constexpr Vector3 kShoulderR = Vector3{0.18f, -0.5f, 0.25f} * kRig;
constexpr Vector3 kDrawHandFromShoulder = Vector3{-0.35f, 0.2f, 0.475f} * kRig;  // at the drawn string
constexpr float kBowSize = 0.75f * kRig;  // from tip to tip
// The nocked arrow's pivot (its middle, 0.4 drawn m ahead of its nock) on the string, in the
// bow's axes: relaxed, drawn.
constexpr Vector3 kStringRelaxed{0, 0, 0.4f * kRig - 0.06f * kBowSize};
constexpr Vector3 kStringDrawn{0, 0, 0.4f * kRig - 0.3f * kBowSize};
// Where the eyes sit from the stand, in drawn metres along the field's axes (y up, z toward the
// field), and the vertical fields of view: in play wide enough that a portrait screen holds the
// gate below and the field's far end above at one pitch; on the menu wider still, so the sky
// shows over the castle at that pitch.
constexpr Vector3 kPlayEye{0, 1.1f, -0.1f};
constexpr Vector3 kMenuEye{0, 11, -17};
constexpr float kStandTilt = 12;  // degrees down, as every level turns its stand
constexpr float kPlayFieldOfView = 75;
constexpr float kMenuFieldOfView = 90;
Vector3 StandOffset(Vector3 eye) { return Quaternion::Euler({-kStandTilt, 0, 0}) * (eye * kRig); }
constexpr float kBowRoll = -18;  // degrees: a canted grip, so the bow hides less of the field
// The bows, by number: limb colour, trim colour and limb thickness (the same as their pictures).
struct BowLook {
  Color wood, accent;
  float thickness;
};
constexpr int kBows = 6;
const BowLook kBowLooks[kBows] = {{{0.5f, 0.3f, 0.14f, 1}, {0.32f, 0.19f, 0.09f, 1}, 1.0f},
                                  {{0.38f, 0.6f, 0.28f, 1}, {0.6f, 0.4f, 0.2f, 1}, 1.1f},
                                  {{0.72f, 0.76f, 0.84f, 1}, {0.3f, 0.36f, 0.55f, 1}, 1.2f},
                                  {{0.58f, 0.32f, 0.75f, 1}, {1.0f, 0.8f, 0.22f, 1}, 1.15f},
                                  {{0.82f, 0.22f, 0.16f, 1}, {0.3f, 0.22f, 0.22f, 1}, 1.35f},
                                  {{0.32f, 0.62f, 0.96f, 1}, {1.0f, 0.95f, 0.45f, 1}, 1.25f}};

GameObject* Node(const char* name, Transform& parent, Vector3 localPosition, Vector3 localAngles = {}) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(localPosition);
  go->transform().SetLocalEulerAngles(localAngles);
  return go;
}

// A limb from this node's origin to `to` (in its axes): a capsule of diameter d.
void Limb(const char* name, Transform& node, Vector3 to, float d, Color color) {
  GameObject* go = GameObject::Create(name, &node);
  go->transform().SetLocalPosition(to * 0.5f);
  go->transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), to.normalized()));
  go->transform().SetLocalScale({d, to.magnitude() * 0.5f, d});
  MeshRenderer& r = go->AddComponent<MeshRenderer>(PrimitiveType::Capsule, color);
  r.castShadows = false;
}

void Ball(const char* name, Transform& node, Vector3 at, Vector3 size, Color color) {
  GameObject* go = GameObject::Create(name, &node);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(size);
  MeshRenderer& r = go->AddComponent<MeshRenderer>(PrimitiveType::Sphere, color);
  r.castShadows = false;
}

// A square tube along a polyline of rising y; the same topology for every shape, so the relaxed
// and the drawn bow are two vertex sets of one mesh.
struct TubePoint {
  Vector3 p;
  float halfWidth, halfDepth;
};
void Tube(const std::vector<TubePoint>& line, std::vector<Vector3>& verts) {
  for (const TubePoint& t : line) {
    verts.push_back(t.p + Vector3{t.halfWidth, 0, t.halfDepth});
    verts.push_back(t.p + Vector3{-t.halfWidth, 0, t.halfDepth});
    verts.push_back(t.p + Vector3{-t.halfWidth, 0, -t.halfDepth});
    verts.push_back(t.p + Vector3{t.halfWidth, 0, -t.halfDepth});
  }
}
void TubeTriangles(uint32_t base, size_t points, std::vector<uint32_t>& tris) {
  for (uint32_t i = 0; i + 1 < points; ++i)
    for (uint32_t k = 0; k < 4; ++k) {
      uint32_t a = base + 4 * i + k, b = base + 4 * i + (k + 1) % 4;
      uint32_t c = b + 4, d = a + 4;
      tris.insert(tris.end(), {a, c, b, a, d, c});
    }
}

// The limbs: a grip bulging forwards, tips curling back towards the archer; drawing pulls the
// tips further back and in and the string's middle back to the hand.
// Authored for a 1 m bow and scaled to kBowSize.
std::vector<TubePoint> LimbLine(bool drawn, float thickness = 1) {
  std::vector<TubePoint> line;
  const int n = 16;
  const float k = kBowSize;
  for (int i = 0; i <= n; ++i) {
    float y = -0.5f + float(i) / n;
    float u = y / 0.5f;
    float z = 0.04f - (drawn ? 0.22f : 0.1f) * u * u;
    float thick = (0.014f - 0.007f * Mathf::Abs(u)) * thickness;
    line.push_back({Vector3{0, drawn ? y * 0.93f : y, z} * k, thick * k, thick * 0.8f * k});
  }
  return line;
}
std::vector<TubePoint> StringLine(bool drawn) {
  const float k = kBowSize;
  const float tipY = (drawn ? 0.465f : 0.5f) * k, tipZ = (drawn ? -0.18f : -0.06f) * k;
  const float nockZ = (drawn ? -0.3f : -0.06f) * k;
  const float s = 0.0025f * kRig;
  return {{{0, -tipY, tipZ}, s, s}, {{0, 0, nockZ}, s, s}, {{0, tipY, tipZ}, s, s}};
}

std::shared_ptr<const AnimationClip> IdleClip() {
  return ClipBuilder("Idle")
      .Length(2)
      .Loop()
      .Rotation("ArmL", 0, {0, 0, 0})
      .Rotation("ArmL", 1, {1.5f, 0, 0.5f})
      .Rotation("ArmL", 2, {0, 0, 0})
      .Position("ArmR", 0, kShoulderR)
      .Position("ArmR", 1, kShoulderR + Vector3{0, 0.004f, 0} * kRig)
      .Position("ArmR", 2, kShoulderR)
      .Build();
}

std::shared_ptr<const AnimationClip> ShootClip() {
  const Vector3 released = kDrawHandFromShoulder + Vector3{0.06f, 0.07f, -0.2f} * kRig;
  return ClipBuilder("Shoot")
      .Length(0.55f)
      .Position("ArmR/HandR", 0, kDrawHandFromShoulder)
      .Position("ArmR/HandR", PlayerRig::kReleaseTime, kDrawHandFromShoulder)
      .Position("ArmR/HandR", 0.2f, released)
      .Position("ArmR/HandR", 0.55f, kDrawHandFromShoulder)
      .Rotation("ArmL", 0, {0, 0, 0})
      .Rotation("ArmL", PlayerRig::kReleaseTime, {0, 0, 0})
      .Rotation("ArmL", 0.18f, {-5, 0, 0})
      .Rotation("ArmL", 0.4f, {0, 0, 0})
      .Event(PlayerRig::kReleaseTime, "LaunchArrow")
      .Event(PlayerRig::kIdleTime, "PlayIdeaAnimation")
      .Event(PlayerRig::kIdleTime, "ShowArrowOn")
      .Build();
}

GameObject* ImpactMarkerTemplate() {
  static Ref<GameObject> made;  // one per Runtime, shared by every scene load
  if (made) return made;
  ScopedBuildTarget into(Runtime::Current().templates());
  // The launcher gives its copy scale 1, so the look sits on a child. Hidden until a touch.
  GameObject* marker = GameObject::Create("ImpactPoint");
  marker->SetActive(false);
  // Both discs float a little above the surface the path ends on, so they never fight the
  // ground for depth.
  GameObject* disc = GameObject::Create("Disc", &marker->transform());
  disc->transform().SetLocalPosition({0, 0.02f, 0});
  disc->transform().SetLocalScale({0.4f, 0.01f, 0.4f});
  MeshRenderer& ring = disc->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{1, 0.25f, 0.15f, 0.85f});
  ring.material.unlit = true;
  ring.castShadows = false;
  GameObject* dot = GameObject::Create("Dot", &marker->transform());
  dot->transform().SetLocalPosition({0, 0.035f, 0});
  dot->transform().SetLocalScale({0.12f, 0.01f, 0.12f});
  MeshRenderer& centre = dot->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{1, 0.95f, 0.8f, 1});
  centre.material.unlit = true;
  centre.castShadows = false;
  made = marker;
  return marker;
}
}  // namespace

ParticleSystem* PlayerRig::WaterSplashTemplate() {
  static Ref<ParticleSystem> made;
  if (made) return made;
  ScopedBuildTarget into(Runtime::Current().templates());
  made = &EffectLooks::Add(*GameObject::Create("WaterSplash"), EffectLooks::kWaterSplash);
  return made;
}

std::shared_ptr<const SkinnedMesh> PlayerRig::BowMesh(float thickness) {
  auto mesh = std::make_shared<SkinnedMesh>();
  mesh->name = "Bow";
  BlendShape bend{"Bend", {}};
  std::vector<TubePoint> limb = LimbLine(false, thickness), string = StringLine(false);
  Tube(limb, mesh->vertices);
  Tube(string, mesh->vertices);
  Tube(LimbLine(true, thickness), bend.vertices);
  Tube(StringLine(true), bend.vertices);
  TubeTriangles(0, limb.size(), mesh->triangles);
  TubeTriangles(uint32_t(4 * limb.size()), string.size(), mesh->triangles);
  mesh->blendShapes.push_back(std::move(bend));
  return mesh;
}

std::shared_ptr<const AnimationControllerAsset> PlayerRig::ArcherController() {
  return ControllerBuilder("Archer")
      .Int(AnimatorController::kPhase)
      .CrossFade(0.08f)
      .State("Idle", IdleClip())
      .State(AnimatorController::kShootState, ShootClip())
      .AnyState(AnimatorController::kShootState)
      .WhenEquals(AnimatorController::kPhase, 1)
      .Duration(0.04f)
      .Transition(AnimatorController::kShootState, "Idle")
      .WhenEquals(AnimatorController::kPhase, 0)
      .Build();
}

PlayerRig::Parts PlayerRig::Build(Transform* parent, int stockArrowsPerKind) {
  Physics::gravity = {0, -WorldScale::kArrowGravity, 0};
  ArrowTemplates::SetUpLayers();
  Parts parts;

  // The pools: made when this wakes, before the launcher that walks them.
  GameObject* skinsObject = GameObject::Create("ArrowSkinManager", parent);
  skinsObject->SetActive(false);
  ArrowSkinManager& skins = skinsObject->AddComponent<ArrowSkinManager>();
  skins.ListOfStockArrowsCount = stockArrowsPerKind;
  for (ArrowInfo* t : ArrowTemplates::Build()) skins.ArrowsPrefab.push_back(t);
  parts.arrows = &skins;

  GameObject* container = GameObject::Create("ArrowShootController", parent);
  ArrowShootController& shootController = container->AddComponent<ArrowShootController>();
  shootController.LineRendererMat.color = Color{1, 1, 1, 0.75f};
  shootController.LineRendererMat.unlit = true;

  // Everything below wakes together once wired.
  GameObject* player = GameObject::Create("Player", parent);
  player->SetActive(false);
  Transform& root = player->transform();
  PlayerManager& manager = player->AddComponent<PlayerManager>();
  manager.CurrentPlayerObject = player;
  parts.manager = &manager;
  // The archer stands on the walkway behind the gatehouse, high and far enough back that it
  // looks over the gate's top at the attackers striking it: at the default pitch the lower part
  // of the view holds the parapet, the gate and the heads of the attackers, with the field above.
  // The poses are offsets in the stand's frame, which the levels tilt 12 degrees down.
  GameObject* menuPose = Node("MenuPose", root, StandOffset(kMenuEye));
  GameObject* playPose = Node("PlayPose", root, StandOffset(kPlayEye));
  GameObject* rig = Node("PlayerParent", root, menuPose->transform().localPosition());
  manager.PlayerParent = &rig->transform();
  manager.PlayerParentInitialPosition = &menuPose->transform();
  manager.PlayerParentFinalPosition = &playPose->transform();

  GameObject* camObject = Node("Main Camera", rig->transform(), {});
  camObject->tag = "MainCamera";
  Camera& camera = camObject->AddComponent<Camera>();
  camera.nearClipPlane = 0.1f * kRig;
  camera.farClipPlane = 400;
  camera.fieldOfView = kPlayFieldOfView;
  camObject->AddComponent<AudioListener>();
  PlayerCamera& aim = camObject->AddComponent<PlayerCamera>();
  PoseFieldOfView& zoom = camObject->AddComponent<PoseFieldOfView>();
  zoom.camera = &camera;
  zoom.rig = &rig->transform();
  zoom.menuPose = &menuPose->transform();
  zoom.playPose = &playPose->transform();
  zoom.menuFieldOfView = kMenuFieldOfView;
  zoom.playFieldOfView = kPlayFieldOfView;
  parts.camera = &camera;
  parts.aim = &aim;
  Transform& cam = camObject->transform();

  // The straight shot leaves from where the drawn string holds the arrow: the launch point's
  // parent turns up into the camera's forward axis, the point turns it back.
  // LaunchAim then pitches the parent up from the view so that the shot lands where the view
  // looks; it is made before the launcher, so it turns the parent before the preview is drawn.
  const Vector3 grip = kShoulderL + kGripFromShoulder;
  GameObject* launchParent = Node("LaunchPoints", cam, grip + kStringDrawn, {90, 0, 0});
  GameObject* launchPoint = Node("LaunchPoint", launchParent->transform(), {}, {-90, 90, 90});
  LaunchAim& launchAim = launchParent->AddComponent<LaunchAim>();
  launchAim.view = &cam;
  launchAim.launchPoint = &launchPoint->transform();

  // The archer: arms, the bow in the left hand, the drawing right hand.
  GameObject* archer = Node("Archer", cam, {});
  Animator& animator = archer->AddComponent<Animator>(ArcherController());
  AnimatorController& wrapper = archer->AddComponent<AnimatorController>();
  wrapper.animator = &animator;
  AnimatorEventHandler& events = archer->AddComponent<AnimatorEventHandler>();

  GameObject* armL = Node("ArmL", archer->transform(), kShoulderL);
  Limb("UpperArmL", armL->transform(), kGripFromShoulder, 0.075f * kRig, kSleeve);
  Ball("BracerL", armL->transform(), kGripFromShoulder * 0.8f, Vector3{0.075f, 0.075f, 0.12f} * kRig, kLeather);
  GameObject* gripNode = Node("Grip", armL->transform(), kGripFromShoulder);
  Ball("HandL", gripNode->transform(), {0, 0, 0}, Vector3{0.06f, 0.08f, 0.06f} * kRig, kSkin);
  GameObject* bowObject = Node("Bow", gripNode->transform(), {}, {0, 0, kBowRoll});
  // One model per bow the player can own; BowSkinManager shows the selected one.
  BlendShapeController* bend = nullptr;
  for (int b = 1; b <= kBows; ++b) {
    const BowLook& look = kBowLooks[b - 1];
    GameObject* skin = Node(("BowSkin" + std::to_string(b)).c_str(), bowObject->transform(), {});
    skin->AddComponent<SkinnedMeshRenderer>(BowMesh(look.thickness)).material.color = look.wood;
    BlendShapeController& shape = skin->AddComponent<BlendShapeController>();
    // The grip wrap and the nocking points carry the bow's second colour.
    Ball("BowGripWrap", skin->transform(), {0, 0, 0.04f * kBowSize}, Vector3{0.034f, 0.13f, 0.03f} * look.thickness,
         look.accent);
    // Where the drawn limbs pass (the bow rests drawn; it relaxes only for a tenth of a second a shot).
    for (float y : {-0.3f, 0.3f})
      Ball("BowLimbBand", skin->transform(), {0, y * 0.93f * kBowSize, (0.04f - 0.22f * 0.36f) * kBowSize},
           Vector3{0.026f, 0.02f, 0.024f} * look.thickness, look.accent);
    parts.bows.push_back(skin);
    if (b == 1) bend = &shape;
    else skin->SetActive(false);
  }
  PlayerController& bow = bowObject->AddComponent<PlayerController>();
  LaunchArrow& launcher = bowObject->AddComponent<LaunchArrow>();
  parts.bow = &bow;
  parts.launcher = &launcher;
  Transform& bowT = bowObject->transform();
  GameObject* release = Node("ArrowReleasePosition", bowT, kStringDrawn);
  GameObject* pre = Node("PreArrowReleasePosition", bowT, kStringRelaxed);
  GameObject* post = Node("PostArrowReleasePosition", bowT, kStringDrawn);

  GameObject* armR = Node("ArmR", archer->transform(), kShoulderR);
  Limb("UpperArmR", armR->transform(), kDrawHandFromShoulder, 0.075f * kRig, kSleeve);
  GameObject* handR = Node("HandR", armR->transform(), kDrawHandFromShoulder);
  Ball("Fist", handR->transform(), {0, 0, 0}, Vector3{0.065f, 0.065f, 0.075f} * kRig, kSkin);
  GameObject* handArrow = Node("IntermidateArrow", handR->transform(), {});

  bow.BSC = bend;
  bow.ArrowReleasePosition = &release->transform();
  bow.PreArrowReleasePosition = &pre->transform();
  bow.PostArrowReleasePosition = &post->transform();
  bow.launchArrow = &launcher;
  bow.AC = &wrapper;
  bow.IntermidateArrow = &handArrow->transform();
  bow.ParentIntermidateArrow = &handR->transform();
  bow.FakeArrowPosition = Vector3{0, 0, 0.4f} * kRig;
  bow.FakeArrowScale = Vector3{1.2f, 1.2f, 1.2f} * kRig;
  wrapper.PC = &bow;
  events.PC = &bow;
  manager.currentplayer = &bow;

  launcher.launchPoints.push_back(&launchPoint->transform());
  launcher.LayerMask_ = ~((1 << ArrowTemplates::kArrowLayer) | (1 << 2));
  launchAim.PC = &bow;
  launchAim.layerMask = launcher.LayerMask_;
  launchAim.arrowLayer = ArrowTemplates::kArrowLayer;
  launcher.PC = &bow;
  launcher.ImpactPointIndicatorPrefab = ImpactMarkerTemplate();

  skinsObject->SetActive(true);
  player->SetActive(true);
  return parts;
}

}  // namespace wb
