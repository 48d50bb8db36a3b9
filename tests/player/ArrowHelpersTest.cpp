/*
 * Checks the game manager's helpers for effects and obstacles: the reused ring of water splashes,
 * loose trees and fences that are later removed, delayed detaching from a parent, and new audio
 * sources. The fixture builds a live manager around a splash template, and the tests call it
 * directly. The delayed effects happen only as frames run, so the tests step time with Run and
 * look just before and just after each one is due.
 */
#include <gtest/gtest.h>

#include "content/EffectLooks.h"
#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

using namespace wb;

namespace {
struct HelpersTest : ::testing::Test {
  Runtime rt;
  GameManager* gm = nullptr;

  HelpersTest() {
    Log::SetQuiet(true);
    EffectLooks::Register();
    ParticleSystem* splash;
    {
      // The splash is made among the templates, so it stays out of the scene and serves only as
      // the source for the manager's copies.
      ScopedBuildTarget t(rt.templates());
      splash = &GameObject::Create("WaterSplash")->AddComponent<ParticleSystem>(EffectLooks::kWaterSplash);
    }
    GameObject* go = GameObject::Create("GameManager");
    // Kept inactive until the prefab is set, because the manager fills its splash list when it
    // wakes; on an active object it would wake before it had a prefab to copy.
    go->SetActive(false);
    gm = &go->AddComponent<GameManager>();
    gm->WaterSplashPrefab = splash;
    go->SetActive(true);
  }
  ~HelpersTest() override { Log::SetQuiet(false); }
  // Half a frame is added before truncating, so that a product just under a whole number, as 2.3 ×
  // 60 may be in floats, still gives 138 frames.
  void Run(float seconds) { rt.Frames(int(seconds * 60 + 0.5f)); }

  // Starts as a fixed trigger without gravity, the opposite of a freed obstacle on all three
  // counts.
  Rigidbody& Obstacle(const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->AddComponent<BoxCollider>().SetIsTrigger(true);
    Rigidbody& rb = go->AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    return rb;
  }
};
}  // namespace

TEST_F(HelpersTest, TheSplashRingRestartsItsOldestSplashWhenRunOver) {
  ASSERT_EQ(gm->WaterSplashList.size(), 100u);
  for (const Ref<ParticleSystem>& s : gm->WaterSplashList) {
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(s->transform().parent(), &gm->transform());
  }
  ParticleSystem* first = gm->GetWaterSplashParticle();
  EXPECT_TRUE(first->gameObject().activeSelf());
  // With the call above this makes 100, so each splash has been handed out once.
  for (int i = 1; i < 100; ++i) gm->GetWaterSplashParticle();
  rt.Frame();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(gm->GetWaterSplashParticle(), first);  // the 101st, while the first still plays
  // The counter has wrapped and points at the splash after the one just restarted.
  EXPECT_EQ(gm->WaterSplashCount, 1);
  EXPECT_TRUE(first->gameObject().activeSelf());
}

TEST_F(HelpersTest, BlastsFreeTreesAndFencesOnlyAndTheyShrinkAwayAfterThreeSeconds) {
  Rigidbody& tree = Obstacle("Tree");
  Rigidbody& fence = Obstacle("Fences");
  Rigidbody& rock = Obstacle("Untagged");
  // The body comes back whatever its tag, so the return value does not tell whether it was freed.
  for (Rigidbody* rb : {&tree, &fence, &rock}) EXPECT_EQ(gm->BeforeCheckingRigidbodyActivation(rb), rb);
  for (Rigidbody* rb : {&tree, &fence}) {
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_FALSE(rb->GetComponent<Collider>()->isTrigger());
  }
  EXPECT_TRUE(rock.isKinematic());
  EXPECT_TRUE(rock.GetComponent<Collider>()->isTrigger());

  // Two blasts give the tree two removals; the first to finish takes it away.
  gm->CheckRigidbodyRemovable(&tree);
  Run(1);
  gm->CheckRigidbodyRemovable(&tree);
  gm->CheckRigidbodyRemovable(&rock);
  Run(2.3f);  // 3.3 s after the first blast: shrinking
  EXPECT_TRUE(tree.gameObject().activeSelf());
  EXPECT_LT(tree.transform().localScale().x, 1);
  // 3.6 s after the first blast but only 2.6 s after the second, so it is the first removal that
  // hides the tree.
  Run(0.3f);
  EXPECT_FALSE(tree.gameObject().activeSelf());
  // Runs past the end of the second removal, which must cope with a tree already gone and not
  // bring it back.
  Run(4);
  EXPECT_FALSE(tree.gameObject().activeSelf());
  // The rock was passed to the removal as well, but its tag keeps it in place and at full size.
  EXPECT_TRUE(rock.gameObject().activeSelf());
  EXPECT_EQ(rock.transform().localScale(), Vector3::one());
}

TEST_F(HelpersTest, DetachingLaterKeepsTheWorldPoseAndAudioSourcesAreFreshEachTime) {
  GameObject* parent = GameObject::Create("Bone");
  parent->transform().SetPosition({1, 2, 3});
  GameObject* blood = GameObject::Create("Blood(Clone)", &parent->transform());
  blood->transform().SetLocalPosition({0, 0.5f, 0});
  gm->LoseParent(&blood->transform(), 1);
  Run(0.9f);
  EXPECT_EQ(blood->transform().parent(), &parent->transform());
  // 1.1 s in all, just past the delay of one second.
  Run(0.2f);
  EXPECT_EQ(blood->transform().parent(), nullptr);
  // The bone's (1, 2, 3) plus the local offset of 0.5 upwards.
  EXPECT_EQ(blood->transform().position(), (Vector3{1, 2.5f, 3}));

  AudioSource* a = gm->GiveMeAudioSource();
  AudioSource* b = gm->GiveMeAudioSource();
  ASSERT_TRUE(a && b);
  EXPECT_NE(&a->gameObject(), &b->gameObject());
  EXPECT_FALSE(a->playOnAwake);
}
