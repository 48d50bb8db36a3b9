#pragma once
// A small battlefield built in code for the renderer's tests: ground, road, a castle wall with
// its gate, trees, enemies walking towards the gate, arrows in flight with trails, the aiming
// line with its impact marker, a level light with shadows, fog and a sky. Names the tests look
// for: "Gate" (the gate's root), "Enemy" (tag of each enemy root), "Arrow" (tag of each arrow).

#include <cmath>
#include <vector>

#include "content/EffectLooks.h"
#include "platform/Animation.h"
#include "platform/Effects.h"
#include "platform/Scene.h"

namespace wb::testing_desktop {

struct TestScene {
  Camera* camera = nullptr;
  Light* light = nullptr;
  GameObject* gate = nullptr;
  std::vector<GameObject*> enemies;
  std::vector<GameObject*> arrows;
  LineRenderer* path = nullptr;
  GameObject* marker = nullptr;
  SkinnedMeshRenderer* bow = nullptr;
};

inline GameObject* Part(const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color, Transform* parent,
                        Vector3 angles = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalEulerAngles(angles);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(type, color);
  return go;
}

// A foot soldier: body, head, arms and legs as bones under one root, about 1.8 m tall.
inline GameObject* Soldier(Vector3 at, Color cloth, Transform* parent) {
  GameObject* root = GameObject::Create("Enemy", parent);
  root->tag = "Enemy";
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalEulerAngles({0, 180, 0});  // facing the gate (towards −z)
  Transform* t = &root->transform();
  Part("Body", PrimitiveType::Capsule, {0, 1.05f, 0}, {0.55f, 0.4f, 0.4f}, cloth, t);
  Part("Head", PrimitiveType::Sphere, {0, 1.68f, 0}, {0.36f, 0.38f, 0.36f}, Color{0.93f, 0.75f, 0.6f, 1}, t);
  Part("Helmet", PrimitiveType::Cone, {0, 1.9f, 0}, {0.4f, 0.25f, 0.4f}, Color{0.5f, 0.5f, 0.55f, 1}, t);
  for (float side : {-1.0f, 1.0f}) {
    Part("Leg", PrimitiveType::Capsule, {side * 0.14f, 0.4f, 0}, {0.18f, 0.4f, 0.18f}, Color{0.25f, 0.2f, 0.15f, 1}, t);
    Part("Arm", PrimitiveType::Capsule, {side * 0.38f, 1.1f, 0}, {0.14f, 0.3f, 0.14f}, cloth, t, {0, 0, side * 12});
  }
  Part("Sword", PrimitiveType::Box, {0.45f, 1.0f, 0.35f}, {0.06f, 0.06f, 0.9f}, Color{0.8f, 0.8f, 0.85f, 1}, t);
  return root;
}

inline GameObject* Arrow(Vector3 at, Vector3 velocity, Transform* parent) {
  GameObject* root = GameObject::Create("Arrow", parent);
  root->tag = "Arrow";
  root->transform().SetPosition(at);
  root->transform().SetRotation(Quaternion::LookRotation(velocity));
  Transform* t = &root->transform();
  Part("Shaft", PrimitiveType::Cylinder, {0, 0, 0}, {0.05f, 0.45f, 0.05f}, Color{0.55f, 0.38f, 0.2f, 1}, t, {90, 0, 0});
  Part("Tip", PrimitiveType::Cone, {0, 0, 0.5f}, {0.1f, 0.16f, 0.1f}, Color{0.75f, 0.75f, 0.8f, 1}, t, {90, 0, 0});
  Part("Fletch", PrimitiveType::Box, {0, 0, -0.4f}, {0.16f, 0.02f, 0.14f}, Color{0.9f, 0.9f, 0.85f, 1}, t);
  auto& trail = root->AddComponent<TrailRenderer>();
  trail.time = 0.4f;
  trail.startWidth = 0.08f;
  trail.startColor = Color{1, 1, 1, 0.7f};
  trail.endColor = Color{1, 1, 1, 0};
  return root;
}

// The bow: a bent slab whose one blend shape pulls the middle back.
inline std::shared_ptr<SkinnedMesh> BowMesh() {
  auto mesh = std::make_shared<SkinnedMesh>();
  mesh->name = "Bow";
  BlendShape pull{"Pull", {}};
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n - 1) * 2 - 1;  // -1 … 1 along the limbs
    float bend = 0.12f * (1 - t * t);
    for (float side : {-0.02f, 0.02f}) {
      mesh->vertices.push_back({side, t * 0.6f, bend});
      pull.vertices.push_back({side, t * 0.5f, bend - 0.15f * (1 - std::fabs(t))});
    }
  }
  for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
    uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
    mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
  }
  mesh->blendShapes.push_back(pull);
  return mesh;
}

inline TestScene BuildTestScene(int enemyCount = 8, int arrowCount = 12) {
  TestScene s;
  GameObject* level = GameObject::Create("Level");
  Transform* root = &level->transform();

  RenderSettings& rs = RenderSettings::Current();
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  rs.fogStartDistance = 30;
  rs.fogEndDistance = 160;
  rs.fogColor = Color{0.78f, 0.85f, 0.92f, 1};

  GameObject* sun = GameObject::Create("Directional Light", root);
  sun->transform().SetLocalEulerAngles({50, -30, 0});
  s.light = &sun->AddComponent<Light>();

  Part("Ground", PrimitiveType::Plane, {0, 0, 40}, {12, 1, 12}, Color{0.42f, 0.62f, 0.28f, 1}, root);
  Part("Road", PrimitiveType::Box, {0, 0.01f, 40}, {5, 0.02f, 80}, Color{0.7f, 0.6f, 0.42f, 1}, root);
  for (int i = 0; i < 10; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    GameObject* tree = GameObject::Create("Tree", root);
    tree->transform().SetLocalPosition({side * (8 + float(i % 3) * 3), 0, 12 + float(i) * 6});
    Part("Trunk", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.4f, 1.2f, 0.4f}, Color{0.36f, 0.24f, 0.14f, 1}, &tree->transform());
    Part("Crown", PrimitiveType::Cone, {0, 3.6f, 0}, {2.6f, 3.2f, 2.6f}, Color{0.18f, 0.42f, 0.16f, 1}, &tree->transform());
  }

  // The castle wall along x with the gate in it; the camera stands above the gate.
  Part("Wall", PrimitiveType::Box, {-14, 3, 0}, {24, 6, 2}, Color{0.62f, 0.6f, 0.56f, 1}, root);
  Part("Wall", PrimitiveType::Box, {14, 3, 0}, {24, 6, 2}, Color{0.62f, 0.6f, 0.56f, 1}, root);
  s.gate = GameObject::Create("Gate", root);
  s.gate->transform().SetLocalPosition({0, 0, 1.2f});
  for (int i = 0; i < 5; ++i)
    Part("Plank", PrimitiveType::Box, {-1.6f + 0.8f * float(i), 2.25f, 0}, {0.75f, 4.5f, 0.3f}, Color{0.5f, 0.33f, 0.18f, 1},
         &s.gate->transform());
  Part("Band", PrimitiveType::Box, {0, 1.2f, -0.2f}, {4.1f, 0.25f, 0.1f}, Color{0.3f, 0.3f, 0.32f, 1}, &s.gate->transform());
  Part("Band", PrimitiveType::Box, {0, 3.3f, -0.2f}, {4.1f, 0.25f, 0.1f}, Color{0.3f, 0.3f, 0.32f, 1}, &s.gate->transform());

  const Color cloths[] = {{0.7f, 0.15f, 0.12f, 1}, {0.2f, 0.35f, 0.7f, 1}, {0.55f, 0.2f, 0.6f, 1}, {0.85f, 0.6f, 0.1f, 1}};
  for (int i = 0; i < enemyCount; ++i) {
    float x = float((i * 7) % 9) - 4.0f;
    float z = 8.0f + float(i % 10) * 3.5f + float(i / 10) * 1.5f;
    s.enemies.push_back(Soldier({x * 0.8f, 0, z}, cloths[i % 4], root));
  }
  for (int i = 0; i < arrowCount; ++i) {
    float x = float((i * 5) % 11) - 5.0f;
    s.arrows.push_back(Arrow({x * 0.7f, 5.0f + float(i % 4), 6.0f + float(i % 7) * 3.0f}, {0, 1.5f - float(i % 3), 10}, root));
  }

  // The aiming line from the bow to where the arrows would land, and the marker there.
  GameObject* pathObject = GameObject::Create("Path", root);
  s.path = &pathObject->AddComponent<LineRenderer>();
  std::vector<Vector3> points;
  for (int i = 0; i <= 20; ++i) {
    float t = float(i) / 20.0f * 1.6f;
    points.push_back({1.0f * t, 7.2f + 8 * t - 4.905f * t * t, 2 + 14 * t});
  }
  s.path->SetPositions(points);
  s.path->startWidth = 0.12f;
  s.path->endWidth = 0.08f;
  s.path->startColor = Color{1, 1, 1, 0.9f};
  s.path->endColor = Color{1, 0.9f, 0.3f, 0.9f};
  s.marker = Part("Marker", PrimitiveType::Cylinder, points.back() + Vector3{0, 0.03f, 0}, {1.0f, 0.02f, 1.0f},
                  Color{1, 0.85f, 0.2f, 0.8f}, root);
  s.marker->GetComponent<MeshRenderer>()->material.unlit = true;

  GameObject* camObject = GameObject::Create("Main Camera", root);
  camObject->tag = "MainCamera";
  camObject->transform().SetLocalPosition({0, 8.5f, -4});
  camObject->transform().SetLocalEulerAngles({18, 0, 0});
  s.camera = &camObject->AddComponent<Camera>();
  s.camera->farClipPlane = 300;

  // The archer's bow in front of the camera.
  GameObject* bowObject = GameObject::Create("Bow", &camObject->transform());
  bowObject->transform().SetLocalPosition({0.35f, -0.35f, 1.2f});
  bowObject->transform().SetLocalEulerAngles({0, 0, -15});
  s.bow = &bowObject->AddComponent<SkinnedMeshRenderer>(BowMesh());
  s.bow->material.color = Color{0.45f, 0.28f, 0.12f, 1};

  // Effects going off on the field.
  EffectLooks::Register();
  auto effect = [&](const char* look, Vector3 at) {
    GameObject* go = GameObject::Create("Effect", root);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles({-90, 0, 0});
    go->AddComponent<ParticleSystem>(look);
  };
  effect(EffectLooks::kExplosion, {-3, 0.5f, 22});
  effect(EffectLooks::kBlood, {1, 1.4f, 12});
  effect(EffectLooks::kSparks, {2.5f, 1.2f, 10});
  effect(EffectLooks::kCoins, {-1.5f, 1.5f, 14});
  effect(EffectLooks::kWaterSplash, {4, 0.2f, 18});
  effect(EffectLooks::kConfetti, {0, 3, 16});
  return s;
}

// Moves enemies towards the gate and arrows along their flight, as the game would, for `frames`.
inline void Animate(Runtime& rt, TestScene& s, int frames) {
  for (int f = 0; f < frames; ++f) {
    for (GameObject* e : s.enemies) e->transform().Translate({0, 0, 1.5f / 60.0f}, Space::Self);
    for (GameObject* a : s.arrows) {
      Transform& t = a->transform();
      t.SetPosition(t.position() + t.forward() * (12.0f / 60.0f));
    }
    rt.Frame();
  }
}

}  // namespace wb::testing_desktop
