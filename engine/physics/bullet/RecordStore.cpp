/*
 * Turns colliders and rigid bodies into Bullet objects and carries poses both ways between those
 * and the transforms. A collider's shape is built first, then Place decides where it goes: a solid
 * of a body becomes a child of that body's compound, while triggers and static colliders get a
 * collision object of their own. Detach undoes a placement and has to run before a shape is
 * replaced or a record erased, because compounds, body lists and Bullet objects hold raw pointers
 * to them. When a body's solids change, RebuildCompound takes the body out of the scene, swaps its
 * shape and adds it back.
 */
#include "engine/physics/bullet/RecordStore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodySettings.h"
#include "engine/physics/bullet/ChainSignature.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Owners.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::physicsimpl {
namespace {

btTransform PoseOf(const Transform& transform) {
  return ToBullet(transform.Position(), transform.Rotation());
}

// The pose carries no scale of its own, since BuildShape bakes that into the shape.
btTransform PoseOf(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  return ToBullet(transform.TransformPoint(collider.Geometry().center), transform.Rotation());
}

// Tells whether the item was there, which lets Detach rebuild a compound only when a solid really
// left it.
template <class T>
bool EraseFrom(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, T* item) {
  std::erase_if(list, [item](const std::unique_ptr<T>& owned) { return owned.get() == item; });
}

}  // namespace

RecordStore::RecordStore(PhysicsWorld& physics, BulletScene& scene) : _physics(physics), _scene(scene) {}

// The record vectors are destroyed after this body runs, in reverse order of declaration: first
// the bodies with their compounds, then the colliders whose shapes those compounds point at.
RecordStore::~RecordStore() {
  // Components that outlive us must not reach back, and Bullet must not keep our objects.
  for (auto& record : _colliders) {
    record->collider.BindRecord(nullptr, nullptr);
    // Solids inside a compound and shapeless colliders have no object of their own.
    if (record->object && InWorld(*record->object)) _scene.Remove(*record->object);
  }
  for (auto& record : _bodies) {
    record->rigidbody.BindRecord(nullptr, nullptr);
    if (InWorld(*record->object)) _scene.Remove(*record->object);
  }
}

// ---- membership ----

void RecordStore::Register(Collider& collider) {
  _colliders.push_back(std::make_unique<ColliderRecord>(collider));
  ColliderRecord& record = *_colliders.back();
  collider.BindRecord(&_physics, &record);
  BuildShape(record);
  Place(record, FindBody(collider));
}

void RecordStore::Unregister(Collider& collider) {
  ColliderRecord* record = collider.Record();
  if (!record) return;
  collider.BindRecord(nullptr, nullptr);
  Detach(*record);
  EraseOwned(_colliders, record);
}

// Detach comes first because BuildShape destroys the old shape, which a compound or object may
// still be using.
void RecordStore::Rebuild(Collider& collider) {
  ColliderRecord* record = collider.Record();
  if (!record) return;
  Detach(*record);
  BuildShape(*record);
  Place(*record, FindBody(collider));
}

void RecordStore::Register(Rigidbody& rigidbody) {
  Vector3 velocity = rigidbody.Velocity();  // as set before it took part
  Vector3 angularVelocity = rigidbody.AngularVelocity();
  _bodies.push_back(std::make_unique<BodyRecord>(rigidbody));
  BodyRecord& body = *_bodies.back();
  // No motion state is passed, so Bullet does not carry poses by itself; ReadBodyPose and
  // WriteBodyPose do that. The empty shape serves until RebuildCompound runs.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, body.empty.get());
  body.object = std::make_unique<btRigidBody>(info);
  Tag(*body.object, body);
  rigidbody.BindRecord(&_physics, &body);
  body.object->setCenterOfMassTransform(PoseOf(rigidbody.GetTransform()));
  body.pose = ChainSignature::Read(rigidbody.GetTransform(), nullptr).world;
  RebuildCompound(body);
  if (!rigidbody.IsKinematic()) {
    body.object->setLinearVelocity(ToBullet(velocity));
    body.object->setAngularVelocity(ToBullet(angularVelocity));
  }
  // Colliders already taking part below it now move with it.
  for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>()) {
    ColliderRecord* record = collider->Record();
    // The FindBody test leaves colliders with a nearer body alone: if B is a child of A and both
    // have registered bodies, registering A does not take B's colliders.
    if (record && record->body != &body && FindBody(*collider) == &body) Place(*record, &body);
  }
}

// The binding is cleared first so that FindBody passes over this body when its colliders look for
// a new one. The record is erased last, because placing the shapeless colliders still reads its
// lists.
void RecordStore::Unregister(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.Record();
  if (!body) return;
  rigidbody.BindRecord(nullptr, nullptr);
  if (InWorld(*body->object)) _scene.Remove(*body->object);
  std::vector<ColliderRecord*> members = body->solids;
  members.insert(members.end(), body->triggers.begin(), body->triggers.end());
  for (ColliderRecord* member : members) {
    if (member->object) _scene.Remove(*member->object);
    member->object.reset();
    member->body = nullptr;
  }
  // With the lists emptied and each member's body null, Place has nothing to detach from this
  // body. A rebuild of its compound would add the departing body to the scene again.
  body->solids.clear();
  body->triggers.clear();
  // Its colliders go to the next body up, or become static.
  for (ColliderRecord* member : members) Place(*member, FindBody(member->collider));
  // Records of shapeless colliders still name it as their body.
  for (auto& record : _colliders) {
    // Place notes the body before it finds there is no shape, so these records are in neither list
    // and the copy above does not hold them.
    if (record->body == body) Place(*record, FindBody(record->collider));
  }
  EraseOwned(_bodies, body);
}

void RecordStore::Rebuild(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.Record();
  if (!body) return;
  // Settings change while the body is out of the world, because Bullet takes flags and gravity
  // into account as a body is added.
  if (InWorld(*body->object)) _scene.Remove(*body->object);
  ApplyBodySettings(*body);
  _scene.Add(*body->object);
}

// Starts at the collider's own object and walks up. A rigid body without a record is passed over,
// and null makes the collider static.
BodyRecord* RecordStore::FindBody(const Collider& collider) {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* rigidbody = dynamic_cast<const Rigidbody*>(component.get());
      if (rigidbody && rigidbody->Record()) return rigidbody->Record();
    }
  }
  return nullptr;
}

// ---- placement ----

void RecordStore::Place(ColliderRecord& record, BodyRecord* body) {
  // Does nothing for a record with neither object nor body, so callers that have already detached
  // lose nothing.
  Detach(record);
  record.body = body;
  record.layer = record.collider.GetGameObject().GetLayer();
  record.trigger = record.collider.IsTrigger();
  record.structure = ChainSignature::Read(record.collider.GetTransform(), nullptr).structure;
  // A shapeless collider stays registered with its body, layer and structure noted, but gets
  // nothing in Bullet.
  if (!record.shape) return;
  if (record.InCompound()) {
    body->solids.push_back(&record);
    RebuildCompound(*body);
    return;
  }
  MakeObject(record);
  if (body) body->triggers.push_back(&record);
}

void RecordStore::Detach(ColliderRecord& record) {
  if (record.object) {
    if (InWorld(*record.object)) _scene.Remove(*record.object);
    record.object.reset();
  }
  if (BodyRecord* body = record.body) {
    // The rebuild drops the compound's pointer to this solid's shape while the shape still exists.
    if (EraseFrom(body->solids, &record)) RebuildCompound(*body);
    EraseFrom(body->triggers, &record);
  }
  record.body = nullptr;
}

void RecordStore::BuildShape(ColliderRecord& record) {
  record.scale = record.collider.GetTransform().LossyScale();
  record.shape = ShapeBuilder::Build(record.collider.Geometry(), record.scale);
  if (record.shape) Tag(*record.shape, record);
}

void RecordStore::MakeObject(ColliderRecord& record) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(record.shape.get());
  // A trigger of a body follows it every step; static ones stay put until game code moves them.
  int flags = record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->forceActivationState(record.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Tag(*object, record);
  record.object = std::move(object);
  // The object is not in the world yet, so this sets the pose without a bounds update; it is added
  // with the pose in place.
  ReadObjectPose(record);
  record.hasStepPose = false;  // a new place is not swept from the old one
  _scene.Add(*record.object);
}

void RecordStore::RebuildCompound(BodyRecord& body) {
  btRigidBody& object = *body.object;
  if (InWorld(object)) _scene.Remove(object);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  btTransform toBody = PoseOf(body.rigidbody.GetTransform()).inverse();
  body.layerBits = body.meetsBits = 0;
  for (ColliderRecord* solid : body.solids) {
    // Children sit in the body's frame: without rotation, a body at x = 10 and a collider centred
    // at x = 12 give a child at x = 2.
    compound->addChildShape(toBody * PoseOf(solid->collider), solid->shape.get());
    solid->pose = ChainSignature::Read(solid->collider.GetTransform(), &body.rigidbody.GetTransform()).local;
    // One bit per layer, so solids on layers 0 and 3 give 1 | 8 = 9. The union says what the body
    // may hold, not which solid is on which layer.
    body.layerBits |= 1u << solid->layer;
    body.meetsBits |= LayerCollisionMatrix::MaskOf(solid->layer);
  }
  object.setCollisionShape(body.solids.empty() ? static_cast<btCollisionShape*>(body.empty.get())
                                               : static_cast<btCollisionShape*>(compound.get()));
  // The old compound dies here, after the object has been given its new shape; the other way round
  // the object would point at a destroyed one.
  body.compound = std::move(compound);
  ApplyBodySettings(body);
  _scene.Add(object);
}

// ---- poses ----

void RecordStore::ReadBodyPose(BodyRecord& body) {
  const Transform& transform = body.rigidbody.GetTransform();
  body.object->setCenterOfMassTransform(PoseOf(transform));
  body.pose = ChainSignature::Read(transform, nullptr).world;
  if (InWorld(*body.object)) _scene.UpdateBounds(*body.object);
}

void RecordStore::WriteBodyPose(BodyRecord& body) {
  Transform& transform = body.rigidbody.GetTransform();
  const btTransform& pose = body.object->getWorldTransform();
  Vector3 position = FromBullet(pose.getOrigin());
  Quaternion rotation = FromBullet(pose.getRotation());
  // Equal values are not written, so a resting body does not count as a changed transform.
  if (transform.Position() != position) transform.SetPosition(position);
  if (transform.Rotation() != rotation) transform.SetRotation(rotation);
  // Read after the writes, so the stored signature already includes them.
  body.pose = ChainSignature::Read(transform, nullptr).world;
  if (InWorld(*body.object)) _scene.UpdateBounds(*body.object);
}

void RecordStore::ReadChildPose(ColliderRecord& record) {
  BodyRecord& body = *record.body;
  // The place in solids is also the child index, because RebuildCompound adds children in that
  // order. The record must be in the list, or the index would be one past the last child.
  auto index = std::find(body.solids.begin(), body.solids.end(), &record) - body.solids.begin();
  const Transform& bodyTransform = body.rigidbody.GetTransform();
  body.compound->updateChildTransform(static_cast<int>(index),
                                      PoseOf(bodyTransform).inverse() * PoseOf(record.collider));
  record.pose = ChainSignature::Read(record.collider.GetTransform(), &bodyTransform).local;
  if (InWorld(*body.object)) _scene.UpdateBounds(*body.object);
}

// For colliders with an object of their own, whose signature is kept in world space; a compound's
// children keep theirs relative to the body.
void RecordStore::ReadObjectPose(ColliderRecord& record) {
  btTransform pose = PoseOf(record.collider);
  record.object->setWorldTransform(pose);
  record.object->setInterpolationWorldTransform(pose);
  record.pose = ChainSignature::Read(record.collider.GetTransform(), nullptr).world;
  if (InWorld(*record.object)) _scene.UpdateBounds(*record.object);
}

}  // namespace engine::physicsimpl
