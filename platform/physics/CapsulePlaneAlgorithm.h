#pragma once
// CapsulePlaneAlgorithm: contacts between a capsule and the ground plane at both ends of the
// capsule at once. Bullet's general convex-plane test finds one deepest point a step, so a
// lying capsule (a ragdoll bone, an arrow) pivots on one end while the other sinks.

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace wb {

class CapsulePlaneAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  CapsulePlaneAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* capsule,
                        const btCollisionObjectWrapper* plane, bool swapped);
  ~CapsulePlaneAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
  }

  // Registered for (capsule, plane) and, swapped, for (plane, capsule).
  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool swap) { m_swapped = swap; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
  bool swapped_;
};

}  // namespace wb
