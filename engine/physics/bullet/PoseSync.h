#pragma once

namespace engine::physicsimpl {

class RecordStore;
struct BodyRecord;
struct ColliderRecord;

// Carries poses between transforms and Bullet. Game code only touches transforms; their change counts
// tell what it moved, re-parented or re-layered since the last read.
class PoseSync {
 public:
  explicit PoseSync(RecordStore& store) : _store(store) {}

  // Before a step: teleported and kinematic bodies, moved static colliders and triggers, new parents and
  // layers.
  void BeforeStep();
  // Before a query: rigid bodies and the solids that move with them (what game code moves every frame).
  void BeforeQuery();
  // After a step: dynamic bodies' poses to their transforms.
  void AfterStep();

 private:
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& record);
  // True (and the collider rebuilt) when its object's scale is no longer the one its shape was made for.
  bool RebuildIfRescaled(ColliderRecord& record);

  RecordStore& _store;
};

}  // namespace engine::physicsimpl
