/*
 * Finds the contacts of a capsule against a plane by testing the centre of each cap as a sphere.
 * CreateFunc puts the algorithm in the dispatcher's memory with the capsule as first argument, the
 * constructor borrows or obtains a manifold, and processCollision adds up to two points to it per
 * call. The swapped flag records that Bullet passes the pair to processCollision as plane,
 * capsule.
 */
#include "platform/physics/CapsulePlaneAlgorithm.h"

#include <new>

namespace wb {

CapsulePlaneAlgorithm::CapsulePlaneAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* capsule,
                                             const btCollisionObjectWrapper* plane, bool swapped)
    : btActivatingCollisionAlgorithm(ci, capsule, plane), manifold_(ci.m_manifold), swapped_(swapped) {
  // A manifold handed in through ci stays its owner's; one obtained here is marked as owned, so
  // that the destructor gives it back exactly once.
  if (!manifold_ && m_dispatcher->needsCollision(capsule->getCollisionObject(), plane->getCollisionObject())) {
    manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), plane->getCollisionObject());
    ownManifold_ = true;
  }
}

CapsulePlaneAlgorithm::~CapsulePlaneAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsulePlaneAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* planeWrap = swapped_ ? body0 : body1;
  auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
  auto* plane = static_cast<const btStaticPlaneShape*>(planeWrap->getCollisionShape());
  result->setPersistentManifold(manifold_);

  const btTransform& pt = planeWrap->getWorldTransform();
  const btTransform& ct = capsuleWrap->getWorldTransform();
  btVector3 n = pt.getBasis() * plane->getPlaneNormal();
  // World offset of the plane along n: a level plane whose object sits at y = 2, with constant 0,
  // gives d = 2.
  float d = n.dot(pt * (plane->getPlaneNormal() * plane->getPlaneConstant()));
  btVector3 axis = ct.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
  float r = capsule->getRadius();
  float keep = manifold_->getContactBreakingThreshold();
  for (float end : {1.0f, -1.0f}) {
    btVector3 centre = ct.getOrigin() + axis * end;
    // With n up, d = 0, r = 0.5 and the cap centre at y = 0.4, distance is -0.1 (sunk in) and the
    // point lands at y = 0. Small positive gaps below the breaking threshold are kept too, so a
    // resting end does not lose its contact.
    float distance = n.dot(centre) - d - r;
    // The point on the plane below this end; the normal is the plane's, as the result expects.
    if (distance < keep) result->addContactPoint(n, centre - n * (r + distance), distance);
  }
  // Drops cached points that have since parted; a borrowed manifold is left to its owner.
  if (ownManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsulePlaneAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                  const btCollisionObjectWrapper* w0,
                                                                                  const btCollisionObjectWrapper* w1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsulePlaneAlgorithm));
  return m_swapped ? new (memory) CapsulePlaneAlgorithm(ci, w1, w0, true) : new (memory) CapsulePlaneAlgorithm(ci, w0, w1, false);
}

}  // namespace wb
