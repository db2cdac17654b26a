#include "engine/physics/bullet/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/ColliderRecord.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Owners.h"

namespace engine::physicsimpl {
namespace {

Handle<Rigidbody> BodyOf(const ColliderRecord& record) {
  return record.body ? Handle<Rigidbody>(&record.body->rigidbody) : Handle<Rigidbody>();
}

TrackedContact MakeContact(ColliderRecord& first, ColliderRecord& second, bool trigger) {
  TrackedContact contact;
  contact.key = {first.collider.InstanceId(), second.collider.InstanceId(), trigger};
  contact.a = &first.collider;
  contact.b = &second.collider;
  contact.bodyA = BodyOf(first);
  contact.bodyB = BodyOf(second);
  return contact;
}

}  // namespace

std::vector<ContactEvent> ContactTracker::Update(btDispatcher& dispatcher) {
  std::vector<TrackedContact> now = Collect(dispatcher);
  std::vector<ContactEvent> events;
  auto before = _touching.begin();
  for (TrackedContact& contact : now) {
    for (; before != _touching.end() && before->key < contact.key; ++before) {
      events.push_back({ContactPhase::Exit, *before});
    }
    bool stays = before != _touching.end() && before->key == contact.key;
    if (stays) ++before;
    events.push_back({stays ? ContactPhase::Stay : ContactPhase::Enter, contact});
  }
  for (; before != _touching.end(); ++before) events.push_back({ContactPhase::Exit, *before});
  _touching = std::move(now);
  return events;
}

void ContactTracker::Forget(uint64_t colliderId) {
  std::erase_if(_touching, [colliderId](const TrackedContact& c) {
    return c.key.a == colliderId || c.key.b == colliderId;
  });
}

std::vector<TrackedContact> ContactTracker::Collect(btDispatcher& dispatcher) const {
  std::vector<TrackedContact> touching;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderRecord* first = ColliderAt(manifold->getBody0(), point.m_index0);
      ColliderRecord* second = ColliderAt(manifold->getBody1(), point.m_index1);
      if (!first || !second) continue;
      bool trigger = first->trigger || second->trigger;
      if (point.getDistance() >= (trigger ? 0.0f : kSolidTouch)) continue;
      // m_normalWorldOnB points from body 1 toward body 0.
      Vector3 normal = FromBullet(point.m_normalWorldOnB);
      if (second->collider.InstanceId() < first->collider.InstanceId()) {
        std::swap(first, second);
        normal = -normal;
      }
      TrackedContact contact = MakeContact(*first, *second, trigger);
      if (!trigger) {
        Vector3 at = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        contact.points.push_back({at, normal, point.getDistance()});
      }
      touching.push_back(std::move(contact));
    }
  }
  std::stable_sort(touching.begin(), touching.end(),
                   [](const TrackedContact& x, const TrackedContact& y) { return x.key < y.key; });
  // One entry per pair, holding all of its points.
  std::vector<TrackedContact> merged;
  for (TrackedContact& contact : touching) {
    if (!merged.empty() && merged.back().key == contact.key) {
      auto& points = merged.back().points;
      points.insert(points.end(), contact.points.begin(), contact.points.end());
    } else {
      merged.push_back(std::move(contact));
    }
  }
  return merged;
}

}  // namespace engine::physicsimpl
