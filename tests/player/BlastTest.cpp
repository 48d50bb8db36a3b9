// The exploding arrow kinds and the enemy bomb against the real enemy content: who dies, who is
// spared and what is thrown, at which distance from the blast; how hard each kind pushes for the
// arrows per volley; the fire fuse that a taken-back arrow never finishes.

#include <gtest/gtest.h>

#include "player/ShootingRange.h"
#include "enemies/EnemyDemage.h"
#include "player/ArrowSkinManager.h"
#include "player/ExplosiveArrow.h"
#include "player/FireArrow.h"

using namespace wb;

namespace {

struct BlastTest : testing_player::ShootingRange {
  int used = 0;
  void SetUp() override { OpenRange(Vector3{0, 6.5f, -2.5f}); }

  void Seconds(float s) { rt.Frames(int(s * 60 + 0.5f)); }
  void UseKind(int kind) {
    GameKeys::instance->SetArrowSkin(kind);
    ArrowSkinManager::instance->SetArrowSkinIndex();
  }
  // A fresh pooled arrow of the kind, resting at `at` as an arrow stuck in the ground rests.
  ArrowInfo& Landed(int kind, Vector3 at) {
    ArrowInfo& A = *ArrowSkinManager::instance->arrowsList[size_t(kind)].arrows[size_t(used++ % 8)];
    A.gameObject().SetActive(true);
    A.ResetArrow();
    A.rig->SetIsKinematic(true);
    A.rig->SetUseGravity(false);
    A.col->SetEnabled(false);
    A.transform().SetPositionAndRotation(at, Quaternion::Euler(90, 0, 0));
    return A;
  }
  // The arrow lands and its kind's hit effect starts, as the ground's contact starts it.
  ArrowInfo& LandAndBlast(int kind, Vector3 at) {
    ArrowInfo& A = Landed(kind, at);
    ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
    return A;
  }
  // A loose crate standing on the ground.
  Rigidbody& Crate(Vector3 at) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(at + Vector3{0, 0.25f, 0});
    crate->AddComponent<BoxCollider>().SetSize(Vector3::one() * 0.5f);
    return crate->AddComponent<Rigidbody>();
  }
};

struct Row {
  int kind;
  float nearDies, farLives;  // metres from the blast
};

}  // namespace

// Each kind's blast kills the soldiers inside its volume and spares those outside; a crate near
// the blast is thrown up and away.
TEST_F(BlastTest, EachKindKillsWithinItsReachAndSparesBeyond) {
  const Row rows[] = {
      {2, 2.5f, 5.0f},   // nuke: 3.4 m
      {4, 0.5f, 1.8f},   // flurry: 0.85 m
      {5, 1.2f, 2.8f},   // axe: 1.7 m
      {1, 0.5f, 1.8f},   // fire: 0.85 m
  };
  float x = -24;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    UseKind(r.kind);
    const Vector3 at{x, 0, 14};
    x += 16;
    EnemyController& near = Soldier(at + Vector3{r.nearDies, 0, 0});
    EnemyController& far = Soldier(at + Vector3{-r.farLives, 0, 0});
    Rigidbody& crate = Crate(at + Vector3{0, 0, 0.6f});
    rt.Frames(5);
    LandAndBlast(r.kind, at);
    bool thrown = false;
    for (int f = 0; f < 150 && !thrown; ++f) {
      rt.Frame();
      thrown = crate.velocity().y > 0.5f && crate.velocity().z > 0.1f;
    }
    Seconds(2.5f);  // the longest fuse
    EXPECT_TRUE(near.dead);
    EXPECT_FALSE(far.dead);
    EXPECT_EQ(far.Hits, 0);
    EXPECT_TRUE(thrown);
  }
}

TEST_F(BlastTest, FullerVolleysPushEachBodyLess) {
  struct Case {
    const ExplosiveArrow::BlastRow* row;
    int arrows;
    float push;
  };
  const Case cases[] = {
      {&ExplosiveArrow::kFlurry, 1, 6},  {&ExplosiveArrow::kFlurry, 18, 6}, {&ExplosiveArrow::kFlurry, 24, 5},
      {&ExplosiveArrow::kFlurry, 30, 4}, {&ExplosiveArrow::kFlurry, 60, 4}, {&ExplosiveArrow::kNuke, 1, 60},
      {&ExplosiveArrow::kNuke, 2, 60},   {&ExplosiveArrow::kNuke, 5, 40},   {&ExplosiveArrow::kNuke, 8, 20},
      {&ExplosiveArrow::kNuke, 30, 20},  {&ExplosiveArrow::kFire, 24, 11},  {&ExplosiveArrow::kAxe, 30, 8},
      {&ExplosiveArrow::kPoison, 35, 8.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ExplosiveArrow::PushStrength(*c.row, c.arrows), c.push) << c.arrows;
}

// The blast swells the arrow's volume, which is spent and empty afterwards; the nuke's mesh is
// hidden until the arrow is reused.
TEST_F(BlastTest, AfterTheBlastTheVolumeIsSpentAndAReuseRestoresTheArrow) {
  UseKind(2);
  auto& nuke = static_cast<ExplosiveArrow&>(LandAndBlast(2, {0, 0, 12}));
  Transform& volume = nuke.ExplosionCollider->transform();
  rt.Frames(3);
  EXPECT_FLOAT_EQ(volume.localScale().x, 3.4f);
  EXPECT_FALSE(nuke.mesh_->enabled());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(volume.localScale().x, 0);
  EXPECT_EQ(nuke.ExplosionCollider->gameObject().tag, "Un");
  nuke.ResetArrow();
  EXPECT_TRUE(nuke.mesh_->enabled());
  EXPECT_EQ(nuke.ExplosionCollider->gameObject().tag, "ExplosionCollider");
  EXPECT_EQ(&nuke.ExplosionParticle.front()->transform().parent()->gameObject(), &nuke.gameObject());
}

TEST_F(BlastTest, AFireArrowBlastsAfterItsFuseUnlessItIsTakenBackFirst) {
  UseKind(1);
  // Struck by a first arrow, the soldier is wounded; the fire blast 1.4 to 2 s later kills it.
  EnemyController& wounded = Soldier({0, 0, 12});
  EnemyDemage* body = nullptr;
  for (EnemyDemage* d : wounded.gameObject().GetComponentsInChildren<EnemyDemage>())
    if (!d->Head && !d->Shield) body = d;
  ASSERT_NE(body, nullptr);
  ArrowInfo& fire = Landed(1, wounded.transform().position() + Vector3{0, 1, 0});
  body->Result(nullptr, &fire);
  ASSERT_FALSE(wounded.dead);
  EXPECT_EQ(wounded.Hits, 1);
  Seconds(1.35f);
  EXPECT_FALSE(wounded.dead);
  Seconds(0.75f);
  EXPECT_TRUE(wounded.dead);

  // A fire arrow that its timer takes back within the first second never blasts.
  EnemyController& spared = Soldier({6, 0, 12});
  ArrowInfo& early = LandAndBlast(1, spared.transform().position() + Vector3{0.3f, 0, 0});
  Seconds(0.9f);
  early.gameObject().SetActive(false);
  Seconds(2);
  EXPECT_FALSE(spared.dead);
  EXPECT_FLOAT_EQ(static_cast<FireArrow&>(early).ExplosionCollider->transform().localScale().x, 0);
}

// Two hits of one flurry arrow 0.3 s apart: the second restarts the blast, which ends 0.5 s after
// the second hit rather than after the first.
TEST_F(BlastTest, ASecondHitRestartsTheBlast) {
  UseKind(4);
  ArrowInfo& A = LandAndBlast(4, {0, 0, 12});
  auto& flurry = static_cast<ExplosiveArrow&>(A);
  Transform& volume = flurry.ExplosionCollider->transform();
  Seconds(0.3f);
  ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(volume.localScale().x, 0.85f);
  EXPECT_EQ(volume.gameObject().tag, "ExplosionCollider");
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(volume.localScale().x, 0);
  EXPECT_EQ(volume.gameObject().tag, "Un");
}

TEST_F(BlastTest, AnEnemyOwnedExplosiveArrowNeverSwells) {
  auto& A = static_cast<ExplosiveArrow&>(Landed(4, {0, 0, 12}));
  A.AIInfo_.AI = true;
  A.IncreaseExplosionColliderSize(Vector3::one() * 3, 0);
  EXPECT_FLOAT_EQ(A.ExplosionCollider->transform().localScale().x, 0);
}

// The thief's bomb: its volume swells to 4 m where it lies and kills the soldiers it reaches,
// the bodies around are thrown, and the volume is spent and hidden 0.7 s later.
TEST_F(BlastTest, TheEnemyBombKillsWithinFourMetresAndThrowsTheBodiesAround) {
  GameObject* bomb = GameObject::Create("Bomb");
  bomb->transform().SetPosition({0, 0.3f, 12});
  GameObject* volume = GameObject::Create("ExplosionCollider", &bomb->transform());
  volume->tag = "ExplosionCollider";
  SphereCollider& ball = volume->AddComponent<SphereCollider>();
  ball.SetRadius(1);
  ball.SetIsTrigger(true);
  volume->transform().SetLocalScale(Vector3::zero());
  volume->SetActive(false);
  EnemyController& near = Soldier({2, 0, 12});
  EnemyController& far = Soldier({-6.5f, 0, 12});
  Rigidbody& crate = Crate({0, 0, 13});
  rt.Frames(5);

  gm->DetonateBomb(volume->transform().position(), &ball);
  EXPECT_TRUE(volume->activeSelf());
  EXPECT_FLOAT_EQ(volume->transform().localScale().x, 4);
  bool thrown = false;
  for (int f = 0; f < 30 && !thrown; ++f) {
    rt.Frame();
    thrown = crate.velocity().y > 0.5f && crate.velocity().z > 0.1f;
  }
  EXPECT_TRUE(thrown);
  Seconds(0.7f);
  EXPECT_TRUE(near.dead);
  EXPECT_FALSE(far.dead);
  EXPECT_FALSE(volume->activeSelf());
  EXPECT_EQ(volume->tag, "Un");
  EXPECT_FLOAT_EQ(volume->transform().localScale().x, 0);
}

// A soldier killed and thrown by a nuke falls as things do, not with the arrows' gentle gravity:
// its whole ragdoll is back down within a few seconds.
TEST_F(BlastTest, AThrownRagdollFallsBackSoon) {
  UseKind(2);
  player.bow->ArrowRange = 1;  // the hardest push
  EnemyController& soldier = Soldier({0.7f, 0, 12});
  LandAndBlast(2, {0, 0, 12});
  float highest = 0;
  for (int f = 0; f < 60; ++f) {
    rt.Frame();
    for (const Ref<Rigidbody>& part : soldier.rigidID) highest = std::max(highest, part->transform().position().y);
  }
  ASSERT_TRUE(soldier.dead);
  EXPECT_GT(highest, 2.5f);  // thrown well up
  for (const Ref<Rigidbody>& part : soldier.rigidID) EXPECT_GT(part->gravityScale(), 1);
  Seconds(3);
  for (const Ref<Rigidbody>& part : soldier.rigidID) EXPECT_LT(part->transform().position().y, 1.5f);
}
