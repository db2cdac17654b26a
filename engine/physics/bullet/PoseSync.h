#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace engine::physicsimpl {

class RecordStore;
struct BodyRecord;
struct ColliderRecord;

// Carries poses between transforms and Bullet. Game code only touches transforms; their change counts
// tell what it moved, re-parented or re-layered since the last read.
class PoseSync {
 public:
  PoseSync(RecordStore& store, const World& world) : _store(store), _world(world) {}

  // Before a step: teleported and kinematic bodies, moved static colliders and triggers, new parents and
  // layers.
  void BeforeStep();
  // Before a query: rigid bodies and the solids that move with them (what game code moves every frame),
  // when any transform changed since they were last read.
  void BeforeQuery();
  // After a step: dynamic bodies' poses to their transforms.
  void AfterStep();

 private:
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& record);
  // True (and the collider rebuilt) when its object's scale is no longer the one its shape was made for.
  bool RebuildIfRescaled(ColliderRecord& record);

  RecordStore& _store;
  const World& _world;
  uint64_t _bodiesReadAt = 0;  // the world's transform change count when bodies were last read
};

}  // namespace engine::physicsimpl
