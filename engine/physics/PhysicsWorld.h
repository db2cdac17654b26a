#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics of one world, on Bullet. Each physics step of the frame:
//   1. reads what game code changed: teleported dynamic bodies, kinematic bodies, moved static colliders
//      and triggers, changed layers and parents (transform change counts tell);
//   2. simulates 0.02 s with gravity (0, -9.81, 0);
//   3. writes the poses of dynamic bodies back to their transforms;
//   4. dispatches the step's contacts (ContactRouter tells who receives what).
// Contacts need a rigid body on at least one side, and the layers of both colliders must meet
// (LayerCollisionMatrix). A collider that is disabled, deactivated or destroyed leaves without exit events;
// enabled again while overlapping, it reports enter at the next step.
class PhysicsWorld final : public WorldService, public PhysicsStepper {
 public:
  static constexpr float kMaxRayDistance = 100000;  // world units; longer rays are cut here

  // Turns physics on for the world and returns it; the same one on every later call. Colliders and rigid
  // bodies call it when they first take part, so a scene with physics components always has physics.
  static PhysicsWorld& Attach(World& world);

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void Simulate(float step) override;

  // Nearest solid collider along the ray whose layer is in the mask; triggers are never hit, nor colliders
  // the ray starts inside. The direction is normalised here; a zero direction hits nothing. Sees rigid
  // bodies where game code put them this frame; static colliders moved this frame count from the next step.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    uint32_t layerMask);

  // Inside a contact callback: the collider on the receiving side (for a routed child contact, the
  // child collider). Null outside contact callbacks.
  Collider* ReceivingCollider() const;

  // Component internals.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Rebuild(Collider& collider);
  Rigidbody* AttachedRigidbody(const Collider& collider) const;
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Rebuild(Rigidbody& body);

 private:
  struct Impl;
  World& _world;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
