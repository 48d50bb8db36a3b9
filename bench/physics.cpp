// Physics step costs in a busy battle: arrows in flight, walking enemies whose bones are
// kinematic bodies, and the pools of inactive arrows that must cost nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Physics.h"
#include "platform/Scene.h"

using namespace wb;

namespace {

// Each parent is an index into kBones, -1 for the root bone, and must be smaller than the bone's
// own index, because MakeEnemy looks the parent up among the bones it has already made. Offsets
// are local to the parent.
struct BoneSpec {
  const char* name;
  int parent;
  Vector3 offset;
  float length, radius;
};

// Pelvis, spine, head, two arms and two legs of two bones each.
const BoneSpec kBones[11] = {
    {"pelvis", -1, {0, 1.0f, 0}, 0.3f, 0.15f},   {"spine", 0, {0, 0.2f, 0}, 0.4f, 0.15f},
    {"head", 1, {0, 0.45f, 0}, 0.25f, 0.12f},    {"armL", 1, {-0.25f, 0.35f, 0}, 0.3f, 0.06f},
    {"forearmL", 3, {0, -0.3f, 0}, 0.3f, 0.05f}, {"armR", 1, {0.25f, 0.35f, 0}, 0.3f, 0.06f},
    {"forearmR", 5, {0, -0.3f, 0}, 0.3f, 0.05f}, {"thighL", 0, {-0.12f, -0.15f, 0}, 0.4f, 0.08f},
    {"shinL", 7, {0, -0.45f, 0}, 0.4f, 0.07f},   {"thighR", 0, {0.12f, -0.15f, 0}, 0.4f, 0.08f},
    {"shinR", 9, {0, -0.45f, 0}, 0.4f, 0.07f},
};

// Bones keep the order of kBones, and Animate picks limbs by fixed index, so reordering the table
// means changing the indices there too.
struct Enemy {
  Transform* root;
  Transform* bones[11];
};

Enemy MakeEnemy(Vector3 at) {
  Enemy e{};
  GameObject* root = GameObject::Create("Enemy");
  root->transform().SetPosition(at);
  root->AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& cc = root->AddComponent<CharacterController>();
  cc.SetRadius(0.4f);
  cc.SetHeight(1.8f);
  cc.SetCenter({0, 0.9f, 0});
  e.root = &root->transform();
  for (int i = 0; i < 11; ++i) {
    const BoneSpec& b = kBones[i];
    GameObject* g = GameObject::Create(b.name, b.parent < 0 ? e.root : e.bones[b.parent]);
    g->transform().SetLocalPosition(b.offset);
    auto& rb = g->AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    auto& capsule = g->AddComponent<CapsuleCollider>();
    capsule.SetRadius(b.radius);
    capsule.SetHeight(b.length);
    capsule.SetCenter({0, (b.parent <= 1 ? 0.5f : -0.5f) * b.length, 0});
    // The parent's Rigidbody exists by now because parents come first in the table. The pelvis has
    // no parent and gets no joint.
    if (b.parent >= 0) g->AddComponent<CharacterJoint>().connectedBody = e.bones[b.parent]->GetComponent<Rigidbody>();
    e.bones[i] = &g->transform();
  }
  return e;
}

GameObject* MakeArrowTemplate(Runtime& rt) {
  ScopedBuildTarget t(rt.templates());
  GameObject* arrow = GameObject::Create("Arrow");
  auto& rb = arrow->AddComponent<Rigidbody>();
  rb.SetMass(0.1f);
  // At 20 units a second an arrow covers 0.4 in one 0.02 s step, four times the thickness of a
  // forearm of radius 0.05, so checking end positions alone could miss it.
  rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  auto& capsule = arrow->AddComponent<CapsuleCollider>();
  capsule.SetDirection(2);
  capsule.SetRadius(0.02f);
  capsule.SetHeight(0.8f);
  // Copies start out inactive: Battle switches on the 500 that fly and leaves the pooled ones as
  // they are.
  arrow->SetActive(false);
  return arrow;
}

// The enemy and arrow lists hold plain pointers to objects living in rt, so they are usable only
// as long as it is.
struct Battle {
  Runtime rt;
  std::vector<Enemy> enemies;
  std::vector<Rigidbody*> arrows;
  long step = 0;

  explicit Battle(int pooled) {
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    for (int i = 0; i < 100; ++i) enemies.push_back(MakeEnemy({float(i % 10) * 2.0f - 9.0f, 0.08f, 5.0f + float(i / 10) * 2.0f}));
    GameObject* arrowTemplate = MakeArrowTemplate(rt);
    for (int i = 0; i < 500; ++i) {
      GameObject* a = Instantiate(*arrowTemplate, Vector3::zero(), Quaternion::identity());
      a->SetActive(true);
      arrows.push_back(a->GetComponent<Rigidbody>());
    }
    for (int i = 0; i < pooled; ++i) Instantiate(*arrowTemplate, Vector3::zero(), Quaternion::identity());
    Launch();
    for (int i = 0; i < 10; ++i) Advance();
  }

  // A volley every 2 s from along the wall, so arrows are always in flight.
  void Launch() {
    // Fifty columns by ten rows, each row 0.1 higher and aimed steeper. Arrow 123 has x = 23 - 25
    // = -2 and row 2, so it starts at height 2.2 with an upward part of 0.45 before normalizing.
    // The same bodies are reused for every volley.
    for (size_t i = 0; i < arrows.size(); ++i) {
      float x = float(i % 50) - 25.0f, spread = float(i / 50) * 0.05f;
      Vector3 v = Vector3(0.02f * x, 0.35f + spread, 1).normalized() * 20.0f;
      arrows[i]->transform().SetPositionAndRotation({x, 2.0f + 0.1f * float(i / 50), -10}, Quaternion::LookRotation(v));
      arrows[i]->SetVelocity(v);
    }
  }

  // What happens between steps: enemies walk and swing their limbs, arrows turn to their flight.
  void Animate() {
    float t = float(step) * 0.02f;
    // Swings up to 30 degrees either way. An arm moves with the opposite thigh, and the shins take
    // the absolute value so that knees bend one way only.
    float swing = 30.0f * std::sin(t * 6.0f);
    for (Enemy& e : enemies) {
      e.root->Translate({0, 0, -0.02f}, Space::World);
      e.bones[3]->SetLocalEulerAngles({swing, 0, 0});
      e.bones[5]->SetLocalEulerAngles({-swing, 0, 0});
      e.bones[7]->SetLocalEulerAngles({-swing, 0, 0});
      e.bones[9]->SetLocalEulerAngles({swing, 0, 0});
      e.bones[8]->SetLocalEulerAngles({std::fabs(swing), 0, 0});
      e.bones[10]->SetLocalEulerAngles({std::fabs(swing), 0, 0});
    }
    for (Rigidbody* a : arrows) {
      Vector3 v = a->velocity();
      // An arrow slower than 0.1 keeps its rotation, since a velocity near zero gives no usable
      // direction.
      if (v.sqrMagnitude() > 0.01f) a->transform().SetRotation(Quaternion::LookRotation(v));
    }
    if (++step % 100 == 0) {
      Launch();
      // Undoes 100 steps of 0.02 walked towards the arrows, so the crowd stays in the same stretch
      // of ground however long the run lasts.
      for (Enemy& e : enemies) e.root->Translate({0, 0, 2.0f}, Space::World);
    }
  }

  void Advance() {
    Animate();
    // The step length must match the 0.02 in Animate and in RunSteps, or the swing and the
    // two-second volley drift from simulated time.
    PhysicsWorld::Of(rt.activeScene())->Step(0.02f);
  }
};

void RunSteps(benchmark::State& state, int pooled) {
  Battle battle(pooled);
  PhysicsWorld& world = *PhysicsWorld::Of(battle.rt.activeScene());
  for (auto _ : state) {
    state.PauseTiming();
    // Moving the limbs and arrows is kept off the clock, so the result covers the physics step
    // alone.
    battle.Animate();
    state.ResumeTiming();
    world.Step(0.02f);
  }
  state.counters["bodies"] = double(world.bodyCount());
  state.counters["colliders"] = double(world.colliderCount());
}

}  // namespace

// 500 arrows in flight, 100 walking enemies of 11 kinematic bones, a ground. Goal: under 2 ms.
static void BM_StepBattle(benchmark::State& state) { RunSteps(state, 0); }
// At 2 ms a step, three seconds is about 1,500 steps or fifteen volleys, which averages over whole
// flights instead of one phase.
BENCHMARK(BM_StepBattle)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same with 3,500 inactive pooled arrows besides. Goal: within 5 % of the above.
static void BM_StepBattleWithPooledArrows(benchmark::State& state) { RunSteps(state, 3500); }
BENCHMARK(BM_StepBattleWithPooledArrows)->Unit(benchmark::kMillisecond)->MinTime(3);
