#pragma once
// The broadphase of a BulletWorld. Objects of a layer that never touches itself (the arrows of a
// volley, an enemy's bones, the enemies' walking capsules) sit in a tree of their own, one per
// layer, and are never paired with each other: a volley leaving the bow at one point would
// otherwise make every arrow-arrow pair only for the layer filter to throw it away, and a crowd
// at the gate every bone-bone pair. Everything else lives in Bullet's own tree broadphase, which
// also keeps the one pair cache; this class pairs the layer trees with it and with each other.
//
// An object's tree is chosen from its proxy's filter (group: its layers, mask: the layers it
// touches) when the proxy is made, so a change of either must remake the proxy
// (btCollisionWorld::refreshBroadphaseProxy), as BulletWorld does.
//
// Queries look at the trees of the layers in `queryLayers` only (all by default).

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>
#include <memory>

namespace wb {

class LayeredBroadphase final : public btBroadphaseInterface {
 public:
  LayeredBroadphase();
  ~LayeredBroadphase() override;
  LayeredBroadphase(const LayeredBroadphase&) = delete;
  LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

  void setVelocityPrediction(float prediction) { rest_.m_prediction = prediction; }
  uint32_t queryLayers = ~0u;

  // The layer tree an object with this filter goes to, or -1 for the shared one.
  static int OwnTree(int group, int mask);
  int proxiesInLayerTrees() const;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return rest_.getOverlappingPairCache(); }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return rest_.getOverlappingPairCache(); }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

 private:
  struct LayerProxy;
  static bool InLayerTree(const btBroadphaseProxy* p);
  // Pairs a proxy whose box just grew or moved with what its mask reaches in the other trees.
  void PairWithOthers(btDbvtProxy& proxy, int ownTree);

  btDbvtBroadphase rest_;
  std::array<std::unique_ptr<btDbvt>, 32> trees_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace wb
