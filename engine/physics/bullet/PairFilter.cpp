/*
 * Screens pairs twice: object against object in the broadphase, then child shape against child
 * shape once a compound is involved. The first test works on a body's layers as a whole, so a pair
 * can pass it although only some of the solids meet; the second sorts those out.
 */
#include "engine/physics/bullet/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/Owners.h"

namespace engine::physicsimpl {
namespace {

bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderRecord* first = ShapeOwner(a);
  const ColliderRecord* second = ShapeOwner(b);
  // A shape without an owner record is let through, leaving the decision to the broadphase test.
  if (!first || !second) return true;
  return LayerCollisionMatrix::Meets(first->layer, second->layer);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  FilterSide a = FilterSideOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  FilterSide b = FilterSideOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a.known || !b.known) return false;
  if (!a.body && !b.body) return false;  // contacts need a rigid body on one side
  if (a.body == b.body) return false;    // the parts of one body never touch
  return (a.layers & b.meets) != 0;
}

void PairFilter::InstallChildShapeFilter() {
  gCompoundChildShapePairCallback = ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = ChildShapesMeet;
}

}  // namespace engine::physicsimpl
