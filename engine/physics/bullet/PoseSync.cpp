/*
 * Carries transform changes into Bullet before a step or query, and simulated poses back after a
 * step. Signatures saved in the records are compared with fresh ones so that only what changed is
 * read again. A step syncs bodies and then colliders, while a query syncs bodies alone and skips
 * even that when the world's change counter has not moved.
 */
#include "engine/physics/bullet/PoseSync.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ChainSignature.h"
#include "engine/physics/bullet/RecordStore.h"

namespace engine::physicsimpl {

void PoseSync::BeforeStep() {
  for (size_t i = 0; i < _store.Bodies().size(); ++i) SyncBody(*_store.Bodies()[i]);
  // Placing a collider never adds or removes records, so indices stay valid.
  for (size_t i = 0; i < _store.Colliders().size(); ++i) SyncCollider(*_store.Colliders()[i]);
}

void PoseSync::BeforeQuery() {
  if (_world.TransformChanges() == _bodiesReadAt) return;
  for (size_t i = 0; i < _store.Bodies().size(); ++i) SyncBody(*_store.Bodies()[i]);
  _bodiesReadAt = _world.TransformChanges();
}

void PoseSync::AfterStep() {
  for (const auto& body : _store.Bodies()) {
    // Kinematic bodies follow their transforms, so their pose is not written back.
    if (!body->rigidbody.IsKinematic()) _store.WriteBodyPose(*body);
  }
  // Every body was read before the step and written after it.
  _bodiesReadAt = _world.TransformChanges();
}

void PoseSync::SyncBody(BodyRecord& body) {
  const Transform& transform = body.rigidbody.GetTransform();
  if (ChainSignature::Read(transform, nullptr).world != body.pose) _store.ReadBodyPose(body);
  for (ColliderRecord* solid : body.solids) {
    // The local chain ends below the body's transform, so moving the whole body leaves this value
    // alone; a solid on the body's own transform has a local of 0.
    if (ChainSignature::Read(solid->collider.GetTransform(), &transform).local == solid->pose) continue;
    // Rebuilding a rescaled solid rebuilds the whole compound, which reads every solid's pose afresh.
    if (RebuildIfRescaled(*solid)) return;
    _store.ReadChildPose(*solid);
  }
}

void PoseSync::SyncCollider(ColliderRecord& record) {
  const Transform& transform = record.collider.GetTransform();
  const Transform* bodyTransform = record.body ? &record.body->rigidbody.GetTransform() : nullptr;
  ChainSignature signature = ChainSignature::Read(transform, bodyTransform);
  if (signature.structure != record.structure) {
    BodyRecord* body = RecordStore::FindBody(record.collider);
    if (body != record.body) {
      _store.Place(record, body);
      return;
    }
    // The chain changed but leads to the same body: saving the signature keeps the body search
    // from running again next step.
    record.structure = signature.structure;
  }
  if (record.collider.GetGameObject().GetLayer() != record.layer) {
    _store.Place(record, record.body);
    return;
  }
  if (!record.object || signature.world == record.pose) return;  // solids move with their body
  if (!RebuildIfRescaled(record)) _store.ReadObjectPose(record);
}

// True means the collider was rebuilt, and callers then skip their own pose read.
bool PoseSync::RebuildIfRescaled(ColliderRecord& record) {
  if (record.collider.GetTransform().LossyScale() == record.scale) return false;
  _store.Rebuild(record.collider);
  return true;
}

}  // namespace engine::physicsimpl
