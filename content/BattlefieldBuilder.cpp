#include "content/BattlefieldBuilder.h"

#include <cmath>

#include "content/MeshKit.h"
#include "content/Palette.h"
#include "platform/Physics.h"
#include "player/StickToGround.h"

namespace wb {

namespace {
using namespace palette;

// A fixed spread in [0, 1) for the i-th piece of scenery, the same on every run.
float Spread(int i) {
  float v = std::sin(float(i) * 12.9898f + 4.1414f) * 43758.5453f;
  return v - std::floor(v);
}

// One merged mesh of scenery under `parent`: a single draw, no collider, casting no shadow.
void Backdrop(const char* name, const MeshKit& mesh, Transform& parent) {
  GameObject* go = GameObject::Create(name, &parent);
  MeshRenderer& renderer = go->AddComponent<MeshRenderer>(Mesh::Custom(mesh.Build()), Material{});
  renderer.castShadows = false;
}

GameObject* Group(const char* name, Transform& parent) { return GameObject::Create(name, &parent); }

// Stone that arrows stick in and enemies cannot walk through.
GameObject* Solid(GameObject* part) {
  part->AddComponent<BoxCollider>();
  part->AddComponent<StickToGround>();
  return part;
}

// Trees and fences stand as triggers on a held body, so a blast can set them free to fall over.
void Obstacle(GameObject& prop, Vector3 center, Vector3 size) {
  BoxCollider& box = prop.AddComponent<BoxCollider>();
  box.SetCenter(center);
  box.SetSize(size);
  box.SetIsTrigger(true);
  Rigidbody& body = prop.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
}

// The wall runs along x through the gate; the gatehouse around the gate opening carries the
// player's stand. The opening is 4 m wide and 2.8 m high, matching the gate model.
void Castle(const LevelData& level, Transform& parent) {
  GameObject* castle = Group("Castle", parent);
  Transform& t = castle->transform();
  t.SetLocalPosition(level.gate.position.v());
  t.SetLocalEulerAngles(level.gate.rotation.v());
  const float wallHeight = 6, wallDepth = 2, towerHeight = 10;
  // Merlons, banners, roofs and flags are looks only: one merged mesh, so arrows fly through and
  // nothing walks into them.
  MeshKit looks;
  for (float side : {-1.0f, 1.0f}) {
    const char* sideName = side < 0 ? "left" : "right";
    // gatehouse tower beside the opening, reaching back past the archer's walkway
    GameObject* tower = Solid(BattlefieldBuilder::Part(sideName, PrimitiveType::Box, {side * 3.25f, towerHeight / 2, -2.75f},
                                                       {2.5f, towerHeight, 6.5f}, kStone, t));
    tower->name = std::string("Tower ") + sideName;
    // battlements round its top
    for (int i = 0; i < 3; ++i) {
      const float x = side * (2.35f + 0.9f * i);
      for (float z : {0.3f, -5.8f})
        looks.Add(PrimitiveType::Box, {x, towerHeight + 0.4f, z}, {}, {0.6f, 0.8f, 0.4f}, kDarkStone);
    }
    for (int i = 0; i < 5; ++i)
      for (float x : {2.2f, 4.3f})
        looks.Add(PrimitiveType::Box, {side * x, towerHeight + 0.4f, -0.9f - 1.2f * i}, {}, {0.4f, 0.8f, 0.6f}, kDarkStone);
    // a flag on its top, a banner down its front, one facing the opening (the archer sees it
    // beside the gate) and one down its back (seen from the menu)
    looks.Add(PrimitiveType::Box, {side * 3.25f, towerHeight + 2.2f, -2.75f}, {}, {0.12f, 4.4f, 0.12f}, kWood)
        .Add(PrimitiveType::Box, {side * 3.25f - side * 0.8f, towerHeight + 3.7f, -2.75f}, {}, {1.6f, 1.0f, 0.05f}, kRed)
        .Add(PrimitiveType::Box, {side * 3.25f, 6.6f, 0.53f}, {}, {1.3f, 2.8f, 0.05f}, kRed)
        .Add(PrimitiveType::Box, {side * 3.25f, 8.05f, 0.58f}, {}, {1.5f, 0.12f, 0.12f}, kWood)
        .Add(PrimitiveType::Box, {side * 1.97f, 5.6f, -0.9f}, {}, {0.05f, 2.6f, 1.1f}, kRed)
        .Add(PrimitiveType::Box, {side * 1.94f, 6.95f, -0.9f}, {}, {0.12f, 0.12f, 1.3f}, kWood)
        .Add(PrimitiveType::Box, {side * 3.25f, 7.4f, -6.03f}, {}, {1.3f, 2.8f, 0.05f}, kRed)
        .Add(PrimitiveType::Box, {side * 3.25f, 8.85f, -6.08f}, {}, {1.5f, 0.12f, 0.12f}, kWood);
    // curtain wall out to the edge of the field
    Solid(BattlefieldBuilder::Part("Wall", PrimitiveType::Box, {side * 25.15f, wallHeight / 2, -1},
                                   {41.5f, wallHeight, wallDepth}, kStone, t));
    for (int i = 0; i < 14; ++i)
      looks.Add(PrimitiveType::Box, {side * (6.5f + 3 * i), wallHeight + 0.4f, -0.2f}, {}, {1.2f, 0.8f, 0.5f}, kDarkStone);
    // round towers with roofs and flags along it
    for (float x : {8.5f, 21.0f, 33.5f}) {
      const float h = x < 15 ? 12.0f : 10.5f;
      Vector3 base{side * x, 0, -1};
      looks.Add(PrimitiveType::Cylinder, base + Vector3{0, h / 2, 0}, {}, {3.6f, h / 2, 3.6f}, kStone, 10)
          .Add(PrimitiveType::Cylinder, base + Vector3{0, h + 0.3f, 0}, {}, {4.3f, 0.3f, 4.3f}, kDarkStone, 10)
          .Add(PrimitiveType::Cone, base + Vector3{0, h + 2.6f, 0}, {}, {4.6f, 4.4f, 4.6f}, kRoof, 10)
          .Add(PrimitiveType::Box, base + Vector3{0, h + 5.6f, 0}, {}, {0.1f, 2.2f, 0.1f}, kWood)
          .Add(PrimitiveType::Box, base + Vector3{side * -0.55f, h + 6.3f, 0}, {}, {1.1f, 0.65f, 0.04f}, kRed);
    }
  }
  // Nothing spans the opening: the archer stands on a walkway behind the gatehouse and looks
  // over the gate's top at the attackers below it and at its breaking planks.
  Solid(BattlefieldBuilder::Part("Bridge", PrimitiveType::Box, {0, 5.6f, -3.4f}, {4, 1.3f, 2.4f}, kDarkStone, t));
  BattlefieldBuilder::Part("Player Stand", PrimitiveType::Box, {0, 6.3f, -3.5f}, {3.4f, 0.12f, 2.0f}, kWood, t);
  Backdrop("Castle Looks", looks, t);
}

// Beyond the forest edge: a ring of low hills all round, mountains with snow on the far side,
// and clouds over the field. Everything lies outside the ground, well clear of where anything
// walks or flies.
void Horizon(const LevelData& level, Transform& parent) {
  const LevelGround& g = level.ground;
  const Vector3 c = g.center.v();
  const float reach = 0.5f * std::sqrt(g.size.x * g.size.x + g.size.y * g.size.y);  // ground's corner

  MeshKit hills;
  // Land out to the hills' feet, a little under the ground so the two never fight for a pixel.
  const float land = 2 * (reach + 160);
  hills.Add(PrimitiveType::Plane, c + Vector3{0, -0.3f, 0}, {}, {land / 10, 1, land / 10}, g.color.c() * Color{0.9f, 0.9f, 0.9f, 1});
  const int kHills = 26;
  for (int i = 0; i < kHills; ++i) {
    const float a = (float(i) + Spread(i) * 0.6f) / kHills * 2 * Mathf::PI;
    const float r = reach + 28 + Spread(i + 40) * 18;
    const float h = 13 + Spread(i + 80) * 9;
    const float w = 40 + Spread(i + 120) * 24;
    Vector3 p = c + Vector3{std::sin(a) * r, h * 0.5f - 1, std::cos(a) * r};
    hills.Add(PrimitiveType::Cone, p, {0, Spread(i + 160) * 90, 0}, {w, h, w * 0.8f}, kNearHill, 7);
  }
  // The far range ahead of the gate (the field runs along +z from it).
  const int kPeaks = 9;
  for (int i = 0; i < kPeaks; ++i) {
    const float a = (float(i) / (kPeaks - 1) - 0.5f) * 1.9f + (Spread(i + 200) - 0.5f) * 0.15f;
    const float r = reach + 105 + Spread(i + 240) * 30;
    const float h = 24 + Spread(i + 280) * 14;
    const float w = h * 1.9f;
    const bool far = i % 2 == 1;
    Vector3 p = c + Vector3{std::sin(a) * r, h * 0.5f - 2, std::cos(a) * r};
    hills.Add(PrimitiveType::Cone, p, {0, Spread(i + 320) * 90, 0}, {w, h, w}, far ? kMountain : kFarHill, 6);
    if (far)  // a cap of snow over the top fifth
      hills.Add(PrimitiveType::Cone, p + Vector3{0, h * 0.4f + 0.3f, 0}, {0, Spread(i + 320) * 90, 0},
                {w * 0.22f, h * 0.21f, w * 0.22f}, kSnow, 6);
  }
  Backdrop("Hills", hills, parent);

  MeshKit clouds;
  const int kClouds = 8;
  for (int i = 0; i < kClouds; ++i) {
    const float a = (float(i) / (kClouds - 1) - 0.5f) * 1.6f + (Spread(i + 400) - 0.5f) * 0.2f;
    const float r = reach + 100 + Spread(i + 440) * 60;
    Vector3 p = c + Vector3{std::sin(a) * r, 42 + Spread(i + 480) * 30, std::cos(a) * r};
    const float size = 20 + Spread(i + 520) * 12;
    for (int k = 0; k < 4; ++k) {
      const float dx = (float(k) - 1.5f) * size * 0.55f;
      const float s = size * (k == 1 || k == 2 ? 1.0f : 0.7f);
      clouds.Add(PrimitiveType::Sphere, p + Vector3{dx, (k == 1 || k == 2) ? s * 0.12f : 0, Spread(i * 4 + k) * 4},
                 {}, {s, s * 0.42f, s * 0.75f}, kCloud, 7);
    }
  }
  Backdrop("Clouds", clouds, parent);
}

void Camp(const LevelPoint& spawn, Transform& parent) {
  GameObject* camp = Group("Camp", parent);
  Transform& t = camp->transform();
  t.SetLocalPosition(spawn.position.v());
  t.SetLocalEulerAngles(spawn.rotation.v());
  // behind the spawn point as seen from the gate (the spawn faces the gate along +z)
  BattlefieldBuilder::Part("Tent", PrimitiveType::Cone, {-2.5f, 1.25f, -4}, {3.2f, 2.5f, 3.2f}, kCanvas, t);
  BattlefieldBuilder::Part("Tent", PrimitiveType::Cone, {2.5f, 1.1f, -5}, {2.8f, 2.2f, 2.8f}, kCanvas, t);
  BattlefieldBuilder::Part("Pole", PrimitiveType::Cylinder, {0, 2, -3}, {0.1f, 2, 0.1f}, kWood, t);
  BattlefieldBuilder::Part("Flag", PrimitiveType::Box, {0.45f, 3.4f, -3}, {0.9f, 0.7f, 0.04f}, kEnemyCloth, t);
  BattlefieldBuilder::Part("Fire", PrimitiveType::Sphere, {0, 0.2f, -1.5f}, {0.6f, 0.3f, 0.6f}, Color{0.9f, 0.45f, 0.1f, 1}, t);
}
}  // namespace

GameObject* BattlefieldBuilder::Part(const char* name, PrimitiveType type, Vector3 localPosition, Vector3 localScale,
                                     Color color, Transform& parent, Vector3 localAngles) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(localPosition);
  go->transform().SetLocalEulerAngles(localAngles);
  go->transform().SetLocalScale(localScale);
  go->AddComponent<MeshRenderer>(type, color);
  return go;
}

GameObject* BattlefieldBuilder::RoadSegment(Vector3 a, Vector3 b, float width, Color color, Transform& parent) {
  Vector3 d = b - a;
  d.y = 0;
  float length = d.magnitude();
  float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
  // Overlapping by a road's width hides the joints between segments.
  return Part("Road", PrimitiveType::Box, (a + b) * 0.5f + Vector3{0, 0.01f, 0}, {width, 0.02f, length + width * 0.5f},
              color, parent, {0, yaw, 0});
}

GameObject* BattlefieldBuilder::Prop(const LevelProp& prop, Transform& parent) {
  GameObject* go = GameObject::Create(prop.kind, &parent);
  Transform& t = go->transform();
  t.SetLocalPosition(prop.position.v());
  t.SetLocalEulerAngles(prop.rotation.v());
  t.SetLocalScale(Vector3::one() * prop.scale);
  if (prop.kind == "tree") {
    go->name = "Tree";
    go->tag = "Tree";
    Part("Trunk", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.4f, 1.2f, 0.4f}, kBark, t);
    Part("Crown", PrimitiveType::Cone, {0, 3.6f, 0}, {2.6f, 3.2f, 2.6f}, kLeaves, t);
    Part("Crown", PrimitiveType::Cone, {0, 5, 0}, {1.8f, 2.4f, 1.8f}, kLeaves, t);
    Obstacle(*go, {0, 3, 0}, {1.6f, 6, 1.6f});
  } else if (prop.kind == "fence") {
    go->name = "Fence";
    go->tag = "Fences";
    for (float x : {-1.4f, 0.0f, 1.4f}) Part("Post", PrimitiveType::Box, {x, 0.6f, 0}, {0.15f, 1.2f, 0.15f}, kWood, t);
    for (float y : {0.45f, 0.95f}) Part("Rail", PrimitiveType::Box, {0, y, 0}, {3, 0.1f, 0.08f}, kWood, t);
    Obstacle(*go, {0, 0.6f, 0}, {3, 1.2f, 0.3f});
  } else if (prop.kind == "bush") {
    go->name = "Bush";
    Part("Leaves", PrimitiveType::Sphere, {0, 0.45f, 0}, {1.4f, 0.9f, 1.3f}, kBush, t);
  } else if (prop.kind == "banner") {
    go->name = "Banner";
    Part("Pole", PrimitiveType::Cylinder, {0, 2, 0}, {0.1f, 2, 0.1f}, kWood, t);
    Part("Cloth", PrimitiveType::Box, {0, 3.1f, 0.06f}, {0.8f, 1.4f, 0.04f}, kRed, t);
  } else {
    go->name = "Rock";
    Part("Stone", PrimitiveType::Sphere, {0, 0.3f, 0}, {1.5f, 0.8f, 1.2f}, kRock, t);
  }
  return go;
}

GameObject* BattlefieldBuilder::Build(const LevelData& level, Transform& parent) {
  GameObject* field = GameObject::Create("Battlefield", &parent);
  Transform& t = field->transform();

  const LevelGround& g = level.ground;
  // The plane primitive is 10 x 10 m.
  Part("Ground", PrimitiveType::Plane, g.center.v(), {g.size.x / 10, 1, g.size.y / 10}, g.color.c(), t)
      ->AddComponent<GroundCollider>()
      .gameObject()
      .AddComponent<StickToGround>();

  GameObject* roads = Group("Roads", t);
  for (const LevelPath& path : level.paths)
    for (size_t i = 0; i + 1 < path.points.size(); ++i)
      RoadSegment(path.points[i].v(), path.points[i + 1].v(), path.width, path.color.c(), roads->transform());

  GameObject* props = Group("Props", t);
  for (const LevelProp& prop : level.props) Prop(prop, props->transform());

  Castle(level, t);
  Horizon(level, t);

  GameObject* camps = Group("Camps", t);
  for (const LevelPoint& p : level.points) {
    bool isSpawn = false;
    for (const LevelWave& w : level.EnemiesInformation)
      for (const std::string& s : w.SpawnPoints) isSpawn |= s == p.name;
    if (isSpawn) Camp(p, camps->transform());
  }
  return field;
}

}  // namespace wb
