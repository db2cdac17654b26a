#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace physicstest {

// Writes "<name>.<Callback>(<other collider's object>)" for every contact callback; `react` runs after.
class ContactLog : public engine::Component {
 public:
  ContactLog(testkit::Trace& trace, std::string name) : _trace(trace), _name(std::move(name)) {}

  std::function<void(const std::string& callback, engine::Collider& other)> react;
  engine::Collision lastCollision;
  engine::Collider* lastReceiving = nullptr;

  void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { AddCollision("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { AddCollision("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { AddCollision("CollisionExit", c); }

 private:
  void AddCollision(const std::string& callback, const engine::Collision& collision) {
    lastCollision = collision;
    Add(callback, *collision.collider);
  }
  void Add(const std::string& callback, engine::Collider& other);

  testkit::Trace& _trace;
  std::string _name;
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsFixture : public testing::Test {
 protected:
  engine::World& World() { return sim.World(); }

  // Runs frames until n more physics steps are done (frames of 1/60 s hold at most one 0.02 s step).
  void Steps(int n);

  // A box object at `position` with an optional rigid body and a contact log named after it.
  engine::GameObject* Box(const std::string& name, const engine::Vector3& position, Body body = Body::None,
                          bool trigger = false, int layer = 0,
                          const engine::Vector3& size = engine::Vector3::One());
  engine::GameObject* Ball(const std::string& name, const engine::Vector3& position, float radius,
                           Body body = Body::None, bool trigger = false, int layer = 0);
  // A child object of `parent` at a local position, with a box collider and a contact log.
  engine::GameObject* ChildBox(engine::GameObject* parent, const std::string& name,
                               const engine::Vector3& local, bool trigger = false, int layer = 0,
                               const engine::Vector3& size = engine::Vector3::One());
  ContactLog* LogOf(engine::GameObject* object) { return object->GetComponent<ContactLog>(); }
  std::vector<std::string> Lines() const { return trace.lines; }

  testkit::Trace trace;  // outlives the world, whose teardown may still log
  testkit::SimulatedWorld sim;
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Attach(sim.World());

 private:
  void AddBody(engine::GameObject* object, Body body);
};

}  // namespace physicstest
