/*
 * Tests the scene model through a Runtime stepped by hand: life-cycle hooks, copying of templates,
 * handles, delayed destruction, activity, transforms and scene loading. Small components append
 * their hook calls to a shared event list, and the tests compare that list with the expected
 * order. Templates are built while a ScopedBuildTarget is in force, and Instantiate then makes
 * live copies of them. Destruction and scene loads take effect at the end of a frame, so those
 * tests check both before and after stepping one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

using namespace wb;

namespace {
// Shared by the components below and cleared in SetUp, so events do not leak from one test into
// the next.
std::vector<std::string> g_events;

class Probe : public Component {
  WB_COMPONENT(Probe)
 public:
  std::string label;
  explicit Probe(std::string l = "") : label(std::move(l)) {}
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  // Counted rather than logged, so the event list holds just the one-off hooks and stays the same
  // however many frames run.
  void Update() override { ++updates; }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  int updates = 0;
};

// Instantiates a child copy of a template from its own Awake.
class Spawner : public Component {
  WB_COMPONENT(Spawner)
 public:
  Ref<GameObject> childTemplate;
  Ref<GameObject> spawned;
  void Awake() override {
    // Logged before the copy is made, so the hooks of the inner object must appear after this
    // entry.
    g_events.push_back("spawner.Awake");
    if (childTemplate) spawned = Instantiate(*childTemplate, &transform());
  }
};

// Holds handles to a child transform, a child component and an outside object, alone and in a
// list, to show how each kind is treated when its owner is copied.
class Linker : public Component {
  WB_COMPONENT(Linker)
 public:
  Ref<Transform> inside;
  Ref<Probe> insideProbe;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
};

class Thrower : public Component {
  WB_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

struct SceneTest : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    g_events.clear();
    // Some tests raise errors on purpose, so log output is silenced here and restored in TearDown.
    Log::SetQuiet(true);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetQuiet(false); }
};
}  // namespace

TEST_F(SceneTest, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Probe>("p1");
  a->AddComponent<Probe>("p2");
  // Awake and OnEnable run inside AddComponent, before it returns, so the first component is fully
  // awake before the second is added. Start is still absent.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable"}));
  rt.Frame();
  EXPECT_EQ(g_events.back(), "p2.Start");
  // The first frame runs both Start and Update.
  EXPECT_EQ(a->GetComponent<Probe>()->updates, 1);
}

TEST_F(SceneTest, InactiveTemplateCopyWakesOnlyWhenFirstActivated) {
  GameObject* tmpl;
  {
    // Objects created while this is in scope go to the template store instead of the live scene.
    // The block ends before Instantiate, so the copy is live.
    ScopedBuildTarget t(rt.templates());
    tmpl = GameObject::Create("enemy");
    tmpl->AddComponent<Probe>("root");
    GameObject::Create("head", &tmpl->transform())->AddComponent<Probe>("head");
    tmpl->SetActive(false);
  }
  EXPECT_TRUE(g_events.empty()) << "templates get no hooks";
  GameObject* copy = Instantiate(*tmpl);
  EXPECT_TRUE(g_events.empty()) << "an inactive copy sleeps";
  EXPECT_FALSE(copy->activeInHierarchy());
  copy->SetActive(true);
  // Parents wake before children, and each component gets its Awake and OnEnable together, not all
  // the Awakes first.
  EXPECT_EQ(g_events, (std::vector<std::string>{"root.Awake", "root.OnEnable", "head.Awake", "head.OnEnable"}));
  g_events.clear();
  copy->SetActive(false);
  copy->SetActive(true);
  // The whole tree is disabled before it is enabled again, parent first both times.
  EXPECT_EQ(g_events, (std::vector<std::string>{"root.OnDisable", "head.OnDisable", "root.OnEnable", "head.OnEnable"}))
      << "Awake runs once; re-activation only enables";
}

TEST_F(SceneTest, NestedInstantiationFromAwakeRunsInnerHooksInside) {
  GameObject *inner, *outer;
  {
    ScopedBuildTarget t(rt.templates());
    inner = GameObject::Create("inner");
    inner->AddComponent<Probe>("inner");
    outer = GameObject::Create("outer");
    // The spawner is added before the probe. Hooks follow that order, which is why the inner
    // object's events land between the spawner's Awake and the outer probe's.
    outer->AddComponent<Spawner>().childTemplate = inner;
    outer->AddComponent<Probe>("outer");
  }
  GameObject* copy = Instantiate(*outer);
  EXPECT_EQ(g_events, (std::vector<std::string>{"spawner.Awake", "inner.Awake", "inner.OnEnable", "outer.Awake",
                                                "outer.OnEnable"}));
  Spawner* s = copy->GetComponent<Spawner>();
  ASSERT_TRUE(s->spawned);
  // The copy made inside Awake hangs under the new outer object, not under the template.
  EXPECT_EQ(s->spawned->transform().parent(), &copy->transform());
  EXPECT_EQ(s->childTemplate.get(), inner) << "a handle to outside the template stays";
}

TEST_F(SceneTest, CopiedHandlesFollowTheCopyInsideAndStayOutside) {
  GameObject* world = GameObject::Create("world");
  GameObject* tmpl;
  {
    ScopedBuildTarget t(rt.templates());
    tmpl = GameObject::Create("arrow");
    GameObject* tip = GameObject::Create("tip", &tmpl->transform());
    Linker& l = tmpl->AddComponent<Linker>();
    l.inside = &tip->transform();
    l.insideProbe = &tip->AddComponent<Probe>("tip");
    l.outside = world;
    // One entry of each kind: the template's root, its child and an object outside it. In the copy
    // they must read as the copy, the copy's child and the same outside object.
    l.list = {tmpl, tip, world};
  }
  GameObject* copy = Instantiate(*tmpl, Vector3{1, 2, 3}, Quaternion::identity());
  Linker* l = copy->GetComponent<Linker>();
  Transform* copyTip = copy->transform().Find("tip");
  ASSERT_NE(copyTip, nullptr);
  // A handle into the template must be redirected to the matching part of the copy. Otherwise the
  // copy would act on the template.
  EXPECT_EQ(l->inside.get(), copyTip);
  EXPECT_EQ(l->insideProbe.get(), copyTip->gameObject().GetComponent<Probe>());
  EXPECT_EQ(l->outside.get(), world);
  EXPECT_EQ(l->list[0].get(), copy);
  EXPECT_EQ(l->list[1].get(), &copyTip->gameObject());
  EXPECT_EQ(l->list[2].get(), world);
  EXPECT_EQ(copy->transform().position(), (Vector3{1, 2, 3}));
  // The template itself is untouched.
  EXPECT_EQ(tmpl->GetComponent<Linker>()->inside->gameObject().transform().parent(), &tmpl->transform());
}

TEST_F(SceneTest, DestroyedTargetsReadAsNullAfterTheFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", &a->transform());
  Probe* p = &child->AddComponent<Probe>("c");
  Ref<GameObject> ra = a;
  Ref<Probe> rp = p;
  // Naming the parent is enough: the child and its component go with it, as the second handle
  // shows.
  Destroy(a);
  EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
  rt.Frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rp);
  EXPECT_EQ(rp.get(), nullptr);
  EXPECT_EQ(g_events.back(), "c.OnDestroy");
  // A new object reusing the slot is not reached through the stale handle.
  GameObject* b = GameObject::Create("b");
  // The stale handle must not resolve to the new object, or old references would silently reach an
  // unrelated one.
  EXPECT_NE(ra.get(), b);
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ra = a;
  Destroy(a, 0.5f);
  // The delay is 30 frames at 60 a second. After 20 the object is still there, and after 35 it is
  // gone.
  rt.Frames(20);
  EXPECT_TRUE(ra);
  rt.Frames(15);
  EXPECT_FALSE(ra);
}

TEST_F(SceneTest, AThrowingComponentDoesNotStopOthers) {
  // Created before the good object, so a throw that ended the update pass could keep the probe
  // from being reached.
  GameObject::Create("bad")->AddComponent<Thrower>();
  Probe& good = GameObject::Create("good")->AddComponent<Probe>("g");
  rt.Frames(3);
  EXPECT_EQ(good.updates, 3);
  // One error for each of the three frames: the component is called again after it has thrown.
  EXPECT_EQ(Log::ErrorCount(), 3);
}

TEST_F(SceneTest, WorldPoseComposesThroughParents) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().SetLocalPosition({0, 0, 2});
  Vector3 w = c->transform().position();
  // A 90 degree turn about y maps the local offset of 2 along z onto world x, so the child stands
  // at 10 + 2 = 12 with z at 0.
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // The second argument keeps the world pose, so position and heading must survive the loss of the
  // parent.
  c->transform().SetParent(nullptr, true);
  EXPECT_NEAR(c->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(SceneTest, DisabledComponentsAndInactiveObjectsGetNoUpdates) {
  GameObject* a = GameObject::Create("a");
  Probe& p = a->AddComponent<Probe>("p");
  rt.Frame();
  p.SetEnabled(false);
  rt.Frame();
  EXPECT_EQ(p.updates, 1);
  p.SetEnabled(true);
  a->SetActive(false);
  rt.Frame();
  EXPECT_EQ(p.updates, 1);
  a->SetActive(true);
  rt.Frame();
  // Four frames ran, but the second fell while the component was disabled and the third while its
  // object was inactive, which leaves two updates.
  EXPECT_EQ(p.updates, 2);
}

TEST_F(SceneTest, FindAndQueriesRespectActivity) {
  GameObject* a = GameObject::Create("Canvas");
  GameObject* b = GameObject::Create("Button", &a->transform());
  b->AddComponent<Probe>("b");
  b->tag = "Enemy";
  EXPECT_EQ(GameObject::Find("Button"), b);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  // Inactive objects are left out of searches unless the caller passes true, as the next line
  // does.
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(true), b->GetComponent<Probe>());
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 0u);
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(SceneTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  int built = 0;
  rt.RegisterScene("GamePlay", [&](SceneBuild& b) {
    // The step is stored when the scene is built up and runs during the load, so the counter shows
    // when that happens.
    b.Step([&] { GameObject::Create("level")->AddComponent<Probe>("level"); ++built; });
  });
  GameObject* keep = GameObject::Create("ads");
  keep->AddComponent<Probe>("ads");
  // Marks the object to survive the load. The other one has no such mark and must be gone
  // afterwards.
  DontDestroyOnLoad(keep);
  GameObject* gone = GameObject::Create("old");
  Ref<GameObject> rgone = gone;
  SceneManager::LoadScene("GamePlay");
  EXPECT_EQ(built, 0) << "loading waits for the end of the frame";
  rt.Frame();
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(rgone);
  EXPECT_EQ(GameObject::Find("ads"), keep);
  EXPECT_NE(GameObject::Find("level"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  rt.RegisterScene("GamePlay", [](SceneBuild& b) {
    // Three separate steps give the loader work to spread out, so progress can be watched as it
    // rises.
    for (int i = 0; i < 3; ++i) b.Step([] { GameObject::Create("part")->AddComponent<Probe>("part"); });
  });
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  // Set before the first frame, so the load cannot activate before the test has looked at it.
  op->allowSceneActivation = false;
  float last = 0;
  // Ten frames are more than the three steps need, so the load ends up waiting for permission.
  // Progress must not fall on the way.
  for (int i = 0; i < 10; ++i) {
    rt.Frame();
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(g_events.empty()) << "nothing in the scene wakes before activation";
  // The parts may be built already, but searches must not find them before activation.
  EXPECT_EQ(GameObject::Find("part"), nullptr);
  op->allowSceneActivation = true;
  rt.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  // The three objects wake in the frame that activates the scene.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "part.Awake"), 3);
}
