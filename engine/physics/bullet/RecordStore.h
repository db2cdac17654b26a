#pragma once

#include <memory>
#include <vector>

#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ColliderRecord.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::physicsimpl {

// Owns the records of the colliders and rigid bodies taking part in physics and keeps the Bullet world in
// step with them: every change of membership, shape or settings is applied at once.
class RecordStore {
 public:
  RecordStore(PhysicsWorld& physics, BulletScene& scene);
  ~RecordStore();
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // After a change of geometry or trigger flag.
  void Rebuild(Collider& collider);
  void Register(Rigidbody& rigidbody);
  void Unregister(Rigidbody& rigidbody);
  // After a change of kinematic flag, gravity, mass or constraints.
  void Rebuild(Rigidbody& rigidbody);

  // The nearest taking-part rigid body on the collider's object or above it.
  static BodyRecord* FindBody(const Collider& collider);
  // Puts the collider into the body's compound (a solid of a body) or into an object of its own, reading
  // its layer, trigger flag and pose afresh.
  void Place(ColliderRecord& record, BodyRecord* body);

  // Pose reads and writes between transforms and Bullet.
  void ReadBodyPose(BodyRecord& body);
  void WriteBodyPose(BodyRecord& body);
  void ReadChildPose(ColliderRecord& record);
  void ReadObjectPose(ColliderRecord& record);

  const std::vector<std::unique_ptr<ColliderRecord>>& Colliders() const { return _colliders; }
  const std::vector<std::unique_ptr<BodyRecord>>& Bodies() const { return _bodies; }

 private:
  void Detach(ColliderRecord& record);
  void BuildShape(ColliderRecord& record);
  void MakeObject(ColliderRecord& record);
  void RebuildCompound(BodyRecord& body);
  bool InWorld(const btCollisionObject& object) const { return object.getBroadphaseHandle() != nullptr; }

  PhysicsWorld& _physics;
  BulletScene& _scene;
  std::vector<std::unique_ptr<ColliderRecord>> _colliders;  // in registration order
  std::vector<std::unique_ptr<BodyRecord>> _bodies;         // in registration order
};

}  // namespace engine::physicsimpl
