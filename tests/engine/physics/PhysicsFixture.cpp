/*
 * Builds the objects that the physics tests act on and records what happens to them. Box, Ball and
 * ChildBox each make a named object with a collider and a ContactLog writing to the fixture's
 * trace, and Steps drives the world until physics has advanced. Contacts then arrive at
 * ContactLog::Add, which turns them into lines for the tests to compare.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {

using engine::GameObject;
using engine::Vector3;

void ContactLog::Add(const std::string& callback, engine::Collider& other) {
  // Read here because the receiving collider is known during a callback and is null outside one.
  lastReceiving = engine::Physics::ReceivingCollider();
  _trace.Add(_name + "." + callback + "(" + other.GetGameObject().GetName() + ")");
  if (react) react(callback, other);
}

void PhysicsFixture::Steps(int n) {
  // The target counts physics steps, not frames: a frame of 1/60 s is shorter than a 0.02 s step,
  // so some frames complete none.
  int64_t target = World().GetTime().CompletedPhysicsSteps() + n;
  while (World().GetTime().CompletedPhysicsSteps() < target) sim.Step();
}

void PhysicsFixture::AddBody(GameObject* object, Body body) {
  // Without a rigid body the collider is static.
  if (body == Body::None) return;
  auto* rigidbody = object->AddComponent<engine::Rigidbody>();
  rigidbody->SetKinematic(body == Body::Kinematic);
}

GameObject* PhysicsFixture::Box(const std::string& name, const Vector3& position, Body body, bool trigger,
                                int layer, const Vector3& size) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  object->SetLayer(layer);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  AddBody(object, body);
  object->AddComponent<ContactLog>(trace, name);
  return object;
}

GameObject* PhysicsFixture::Ball(const std::string& name, const Vector3& position, float radius, Body body,
                                 bool trigger, int layer) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  object->SetLayer(layer);
  auto* sphere = object->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetTrigger(trigger);
  AddBody(object, body);
  object->AddComponent<ContactLog>(trace, name);
  return object;
}

GameObject* PhysicsFixture::ChildBox(GameObject* parent, const std::string& name, const Vector3& local,
                                     bool trigger, int layer, const Vector3& size) {
  GameObject* object = GameObject::Create(name);
  // Passing false keeps the local pose instead of the world pose, and the next line then places
  // the object relative to its parent.
  object->GetTransform().SetParent(&parent->GetTransform(), false);
  object->GetTransform().SetLocalPosition(local);
  object->SetLayer(layer);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  object->AddComponent<ContactLog>(trace, name);
  return object;
}

}  // namespace physicstest
