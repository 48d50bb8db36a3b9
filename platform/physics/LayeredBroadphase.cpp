/*
 * Splits the broadphase by layer: a proxy on a single layer that does not collide with itself goes
 * into that layer's own tree, and other active proxies go to rest_, an ordinary Bullet tree
 * broadphase. Members of one layer tree are thus never searched against each other. Creating or
 * moving a proxy searches the other trees for partners and puts the pairs into the one cache of
 * rest_, whose calculateOverlappingPairs later removes those that have parted. Ray and box tests
 * walk the shared trees first, then the layer trees picked by queryLayers.
 */
#include "platform/physics/LayeredBroadphase.h"

#include <bit>

namespace wb {

namespace {

// A proxy of a layer tree is a Bullet tree proxy, so the shared pair cache and its clean-up read
// it as any other; its stage, which Bullet's broadphase uses for its own sleeping set (0 and
// up), holds -1 - layer instead. An object that touches nothing (no layers, or none to touch:
// a body whose colliders are all off) is in no tree at all, so no query or pair search walks it.
int LayerOfStage(int stage) { return -1 - stage; }
// Lies below the lowest layer stage (-1 - 31 = -32), so it cannot be read as a layer. Being
// negative it still passes InLayerTree, so callers must test for it before using the leaf or the
// tree.
constexpr int kInert = -100;

bool Same(const btDbvtVolume& a, const btDbvtVolume& b) { return a.Mins() == b.Mins() && a.Maxs() == b.Maxs(); }

// Every leaf met is paired with one proxy's leaf (the pair filter still has the last word).
struct PairWith final : btDbvt::ICollide {
  btDbvtBroadphase& rest;
  btDbvtProxy& proxy;
  PairWith(btDbvtBroadphase& r, btDbvtProxy& p) : rest(r), proxy(p) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    auto* pa = static_cast<btDbvtProxy*>(a->data);
    auto* pb = static_cast<btDbvtProxy*>(b->data);
    if (pa == pb) return;
    // Ordered by id, so that a pair found from either side is entered the same way.
    if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
    rest.m_paircache->addOverlappingPair(pa, pb);
    // Bullet's clean-up uses this count to decide how many pairs to check, so pairs added here
    // have to be included.
    ++rest.m_newpairs;
  }
  void Process(const btDbvtNode* n) override { Process(n, proxy.leaf); }
};

struct RayTester final : btDbvt::ICollide {
  btBroadphaseRayCallback& callback;
  explicit RayTester(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct AabbTester final : btDbvt::ICollide {
  btBroadphaseAabbCallback& callback;
  explicit AabbTester(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

}  // namespace

struct LayeredBroadphase::LayerProxy final : btDbvtProxy {
  using btDbvtProxy::btDbvtProxy;
};

LayeredBroadphase::LayeredBroadphase() {
  // The node stack is shared by successive ray tests to avoid allocating for each; a callback must
  // therefore not start another ray on this broadphase.
  rayStack_.reserve(128);
}

LayeredBroadphase::~LayeredBroadphase() = default;

// Gives the layer whose tree may hold the proxy, or -1 for the shared trees. Group 8 with mask 3
// gives layer 3; group 8 with mask 9 meets its own layer and gives -1, as does group 12, which
// spans two layers.
int LayeredBroadphase::OwnTree(int group, int mask) {
  auto g = uint32_t(group);
  if (!std::has_single_bit(g) || (g & uint32_t(mask))) return -1;
  return std::countr_zero(g);
}

bool LayeredBroadphase::InLayerTree(const btBroadphaseProxy* p) { return static_cast<const btDbvtProxy*>(p)->stage < 0; }

int LayeredBroadphase::proxiesInLayerTrees() const {
  int n = 0;
  for (const auto& t : trees_) n += t ? t->m_leaves : 0;
  return n;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  if (group == 0 || mask == 0) {
    auto* p = new LayerProxy(aabbMin, aabbMax, userPtr, group, mask);
    // Ids come from the shared counter in all three branches, because pairs are ordered by id
    // across the trees.
    p->m_uniqueId = ++rest_.m_gid;
    p->stage = kInert;
    p->leaf = nullptr;
    return p;
  }
  int layer = OwnTree(group, mask);
  if (layer < 0) {
    auto* p = static_cast<btDbvtProxy*>(rest_.createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
    // Bullet has already paired it within the shared trees, so only the layer trees remain.
    PairWithOthers(*p, -1);
    return p;
  }
  auto& tree = trees_[size_t(layer)];
  if (!tree) tree = std::make_unique<btDbvt>();
  auto* p = new LayerProxy(aabbMin, aabbMax, userPtr, group, mask);
  p->m_uniqueId = ++rest_.m_gid;
  p->stage = -1 - layer;
  p->leaf = tree->insert(btDbvtVolume::FromMM(aabbMin, aabbMax), p);
  PairWithOthers(*p, layer);
  return p;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!InLayerTree(proxy)) {
    rest_.destroyProxy(proxy, dispatcher);
    return;
  }
  auto* p = static_cast<LayerProxy*>(proxy);
  // An inert proxy has no leaf and was never paired, so there is nothing to unlink.
  if (p->stage == kInert) {
    delete p;
    return;
  }
  trees_[size_t(LayerOfStage(p->stage))]->remove(p->leaf);
  // Pairs must go before the proxy is deleted, or the cache would keep pointers to freed memory.
  rest_.m_paircache->removeOverlappingPairsContainingProxy(p, dispatcher);
  rest_.m_needcleanup = true;
  delete p;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  auto* p = static_cast<btDbvtProxy*>(proxy);
  if (!InLayerTree(p)) {
    // Bullet pairs it with the shared trees when its box leaves its fattened one; the layer trees
    // want the same moment.
    const btDbvtNode* leaf = p->leaf;
    // A copy, because the call below may change the leaf's volume in place.
    btDbvtVolume before = leaf->volume;
    bool wasAsleep = p->stage == btDbvtBroadphase::STAGECOUNT;
    rest_.setAabb(p, aabbMin, aabbMax, dispatcher);
    // Waking moves the proxy to another Bullet set, which calls for new pairs even when its box is
    // unchanged.
    if (wasAsleep || p->leaf != leaf || !Same(before, p->leaf->volume)) PairWithOthers(*p, -1);
    return;
  }
  if (p->stage == kInert) {
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    return;
  }
  // As Bullet's tree broadphase moves a leaf: fattened by a margin and stretched along the motion.
  int layer = LayerOfStage(p->stage);
  btDbvt& tree = *trees_[size_t(layer)];
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  // While the new box still touches the fattened one, the leaf is grown ahead of the motion. The
  // stretch comes from half the box's size times the prediction factor, and delta gives only its
  // direction. After a longer jump the direction says little, so the leaf takes the plain box.
  if (Intersect(p->leaf->volume, box)) {
    btVector3 delta = aabbMin - p->m_aabbMin;
    btVector3 velocity = (p->m_aabbMax - p->m_aabbMin) / 2 * rest_.m_prediction;
    for (int i = 0; i < 3; ++i)
      if (delta[i] < 0) velocity[i] = -velocity[i];
    // False while the fattened box still contains the new one: the leaf stays as it is and its
    // pairs remain valid, so small movements cost no search.
    moved = tree.update(p->leaf, box, velocity, gDbvtMargin);
  } else {
    tree.update(p->leaf, box);
  }
  p->m_aabbMin = aabbMin;
  p->m_aabbMax = aabbMax;
  if (moved) {
    rest_.m_needcleanup = true;  // pairs it left behind go in the shared clean-up
    PairWithOthers(*p, layer);
  }
}

// Searches the trees the proxy is not stored in. Pass its layer as ownTree, or -1 for a proxy of
// the shared trees, which Bullet pairs among themselves.
void LayeredBroadphase::PairWithOthers(btDbvtProxy& p, int ownTree) {
  PairWith pair(rest_, p);
  if (ownTree >= 0)
    for (btDbvt& set : rest_.m_sets) set.collideTTpersistentStack(set.m_root, p.leaf, pair);
  // Visits the set bits from lowest to highest, clearing one each round: mask 6 searches layer 1,
  // then layer 2.
  for (uint32_t reach = uint32_t(p.m_collisionFilterMask); reach; reach &= reach - 1) {
    int layer = std::countr_zero(reach);
    if (layer == ownTree || !trees_[size_t(layer)]) continue;
    btDbvt& tree = *trees_[size_t(layer)];
    tree.collideTTpersistentStack(tree.m_root, p.leaf, pair);
  }
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  rest_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  RayTester tester(callback);
  // queryLayers narrows the layer trees only; the shared trees were walked above whatever its
  // value, so the callback still has to filter what it receives.
  for (uint32_t look = queryLayers; look; look &= look - 1) {
    const auto& tree = trees_[size_t(std::countr_zero(look))];
    if (!tree || !tree->m_root) continue;
    tree->rayTestInternal(tree->m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                          callback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
  }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  rest_.aabbTest(aabbMin, aabbMax, callback);
  AabbTester tester(callback);
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  for (uint32_t look = queryLayers; look; look &= look - 1) {
    const auto& tree = trees_[size_t(std::countr_zero(look))];
    if (tree && tree->m_root) tree->collideTV(tree->m_root, box, tester);
  }
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  rest_.calculateOverlappingPairs(dispatcher);
  for (auto& tree : trees_)
    if (tree && tree->m_leaves > 0) tree->optimizeIncremental(1 + (tree->m_leaves * rest_.m_dupdates) / 100);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  rest_.getBroadphaseAabb(aabbMin, aabbMax);
  for (const auto& tree : trees_) {
    // A tree emptied of its leaves still exists but has no root, hence no volume to add.
    if (!tree || !tree->m_root) continue;
    aabbMin.setMin(tree->m_root->volume.Mins());
    aabbMax.setMax(tree->m_root->volume.Maxs());
  }
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
  // Bullet restarts its id counter once its own trees are empty, which would repeat ids still held
  // by proxies in the layer trees.
  if (proxiesInLayerTrees() == 0) rest_.resetPool(dispatcher);
}

}  // namespace wb
