/*
 * Translates a rigid body's settings into mass, flags, gravity and axis factors on its Bullet
 * object. The order counts, since setting the mass changes collision flags that are corrected
 * right after.
 */
#include "engine/physics/bullet/BodySettings.h"

#include "engine/physics/Rigidbody.h"

namespace engine::physicsimpl {

void ApplyBodySettings(BodyRecord& body) {
  const Rigidbody& rigidbody = body.rigidbody;
  btRigidBody& object = *body.object;
  btVector3 inertia(0, 0, 0);
  float mass = 0;
  // A kinematic body keeps zero mass and inertia, so no contact can push it. A dynamic body
  // without solids keeps its mass but has zero inertia, which Bullet takes as unable to turn.
  if (!rigidbody.IsKinematic()) {
    mass = rigidbody.Mass();
    if (!body.solids.empty()) body.compound->calculateLocalInertia(mass, inertia);
  }
  object.setMassProps(mass, inertia);  // a zero mass marks it static; the flags below say what it is
  // Both flags are cleared first so that neither the static mark of a zero mass nor a kinematic
  // mark from an earlier mode survives.
  int flags = object.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rigidbody.IsKinematic()) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
  }
  object.setCollisionFlags(flags);
  object.updateInertiaTensor();
  if (rigidbody.UseGravity()) {
    object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    // The flag keeps Bullet from giving the body the world's gravity when it is added; the zero
    // below clears what it was given earlier. With gravity on, adding the body supplies it.
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0, 0, 0));
  }
  RigidbodyConstraints frozen = rigidbody.Constraints();
  auto factor = [frozen](RigidbodyConstraints axis) { return HasFlag(frozen, axis) ? 0.0f : 1.0f; };
  // A factor of 0 cancels forces and impulses along that axis, so gravity does not move a body
  // with FreezePositionY.
  object.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
  object.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
  // Sleeping bodies would miss teleports and triggers.
  object.forceActivationState(DISABLE_DEACTIVATION);
}

}  // namespace engine::physicsimpl
