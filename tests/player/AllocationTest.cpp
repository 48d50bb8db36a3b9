// What the pooled arrows allocate once each has been used: nothing while a volley flies or a
// blast goes off. Counts every operator new of this thread between two marks; Bullet's own pools
// (malloc, not operator new) are not counted. The shot itself is left out: a pooled arrow that is
// shot comes back into the physics world, which builds its body anew (about ten allocations an
// arrow).

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "player/ShootingRange.h"
#include "player/ArrowSkinManager.h"
#include "player/ExplosiveArrow.h"
#include "platform/Effects.h"

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (t_counting) ++t_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC sees free() meet a pointer from new; here that new is malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace wb;

namespace {

struct AllocationTest : testing_player::ShootingRange {
  void SetUp() override { OpenRange(Vector3{0, 6.5f, -2.5f}); }
  void UseKind(int kind) {
    GameKeys::instance->SetArrowSkin(kind);
    ArrowSkinManager::instance->SetArrowSkinIndex();
    player.launcher->UpdateMyArrows();
  }
  void Volley() {
    player.aim->xClamp = 35;
    player.bow->ArrowRange = 8;
    player.launcher->Launch();
  }
  // Allocations over `frames` frames.
  long Count(int frames) {
    t_counting = true;
    rt.Frames(frames);
    t_counting = false;
    return t_allocations;
  }
};

}  // namespace

// The second volley of the pool: the arrows' bodies, routines, trails and particle trails were
// all used once by the first.
TEST_F(AllocationTest, AVolleyInFlightAllocatesNothing) {
  for (int kind : {0, 3}) {
    SCOPED_TRACE(kind);
    UseKind(kind);
    Volley();
    rt.Frames(240);  // the first volley lands and its arrows go back to the pool
    Volley();
    rt.Frames(2);  // shot
    t_allocations = 0;
    EXPECT_EQ(Count(40), 0);
  }
}

// A nuke arrow's second blast among loose crates, from the hit to the end of its volume, its push
// and its effects.
TEST_F(AllocationTest, ABlastAfterTheFirstAllocatesNothing) {
  UseKind(2);
  std::vector<Rigidbody*> crates;
  for (int k = 0; k < 3; ++k) {
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<BoxCollider>().SetSize(Vector3::one() * 0.5f);
    crates.push_back(&crate->AddComponent<Rigidbody>());
  }
  auto Spot = [](size_t k) { return Vector3{(float(k) - 1) * 0.6f, 0.25f, 14.6f}; };
  int thrown = 0;
  ArrowInfo& A = *ArrowSkinManager::instance->arrowsList[2].arrows[0];
  auto& nuke = static_cast<ExplosiveArrow&>(A);
  auto blast = [&] {
    for (size_t k = 0; k < crates.size(); ++k) {
      crates[k]->SetVelocity(Vector3::zero());
      crates[k]->transform().SetPosition(Spot(k));
    }
    A.gameObject().SetActive(true);
    A.ResetArrow();
    A.rig->SetIsKinematic(true);
    A.col->SetEnabled(false);
    A.transform().SetPositionAndRotation({0, 0, 14}, Quaternion::Euler(90, 0, 0));
    rt.Frame();
    t_allocations = 0;
    t_counting = true;
    ArrowSkinManager::instance->EffectOfArrowDamage(A, false);
    t_counting = false;
    long n = Count(12);  // past the push
    thrown = 0;
    for (Rigidbody* crate : crates) thrown += crate->velocity().magnitude() > 1;
    return n + Count(140);
  };
  blast();
  const long n = blast();
  EXPECT_GT(nuke.ExplosionParticle.front()->particleCount() + nuke.ExplosionParticle.back()->particleCount(), 0);
  EXPECT_EQ(thrown, 3);
  EXPECT_EQ(n, 0);
}
