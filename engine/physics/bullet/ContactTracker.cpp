/*
 * Gathers the touching points of a step, sorts them by pair key, folds them into one contact per
 * pair and merges that list with the previous step's to produce events. Both lists are sorted by
 * key, and the merge and the lookup of earlier touches depend on it. After an update the lists
 * trade places, so this step's contacts become the ones the next step compares with. Forget marks
 * entries in that kept list between updates.
 */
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

}  // namespace

const std::vector<ContactEvent>& ContactTracker::Update(btDispatcher& dispatcher,
                                                        std::span<const CrossedPair> crossed) {
  CollectTouches(dispatcher, crossed);
  GroupByPair();
  _events.clear();
  size_t before = 0;
  // Walks the old pairs whose keys sort before the given one, or all that remain for null: none of
  // them turned up this step, so they exit unless forgotten.
  auto exitUpTo = [&](const TrackedContact::Key* key) {
    for (; before < _touchingCount && (!key || _touching[before].key < *key); ++before) {
      if (!_touching[before].forgotten) _events.push_back({ContactPhase::Exit, &_touching[before]});
    }
  };
  for (size_t i = 0; i < _nowCount; ++i) {
    const TrackedContact& contact = _now[i];
    exitUpTo(&contact.key);
    // With old pairs P, Q and new pairs Q, R the merge gives exit P, stay Q, enter R. If Q was
    // forgotten it enters again, and the old entry is still stepped over below so that no exit
    // follows.
    bool stays =
        before < _touchingCount && _touching[before].key == contact.key && !_touching[before].forgotten;
    if (before < _touchingCount && _touching[before].key == contact.key) ++before;
    _events.push_back({stays ? ContactPhase::Stay : ContactPhase::Enter, &contact});
  }
  exitUpTo(nullptr);
  // The events point into both lists; the swap keeps every element where it is.
  std::swap(_now, _touching);
  std::swap(_nowCount, _touchingCount);
  return _events;
}

void ContactTracker::Forget(uint64_t colliderId) {
  for (size_t i = 0; i < _touchingCount; ++i) {
    TrackedContact& contact = _touching[i];
    // Marked rather than erased, since removal would shift entries that events may still point at.
    if (contact.key.a == colliderId || contact.key.b == colliderId) contact.forgotten = true;
  }
}

void ContactTracker::CollectTouches(btDispatcher& dispatcher, std::span<const CrossedPair> crossed) {
  _touches.clear();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderRecord* first = ColliderAt(manifold->getBody0(), point.m_index0);
      ColliderRecord* second = ColliderAt(manifold->getBody1(), point.m_index1);
      if (!first || !second) continue;
      bool trigger = first->trigger || second->trigger;
      // At a distance of 0.003 two solids touch but a trigger does not; a trigger needs a distance
      // below zero.
      if (point.getDistance() >= (trigger ? 0.0f : kSolidTouch)) continue;
      // m_normalWorldOnB points from body 1 toward body 0.
      ContactPoint at{FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                      FromBullet(point.m_normalWorldOnB), point.getDistance()};
      AddTouch(first, second, trigger, trigger ? nullptr : &at);
    }
  }
  for (const auto& [trigger, other] : crossed) {
    TrackedContact::Key key{trigger->collider.InstanceId(), other->collider.InstanceId(), true};
    // Stored keys have the smaller id first, so the lookup needs the same order; AddTouch does its
    // own swap.
    if (key.b < key.a) std::swap(key.a, key.b);
    if (!TouchedAtTheLastStep(key)) AddTouch(trigger, other, true, nullptr);
  }
  std::sort(_touches.begin(), _touches.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
}

void ContactTracker::AddTouch(ColliderRecord* first, ColliderRecord* second, bool trigger,
                              const ContactPoint* point) {
  Touch touch{{first->collider.InstanceId(), second->collider.InstanceId(), trigger},
              first,
              second,
              point != nullptr,
              point ? *point : ContactPoint{},
              _touches.size()};
  // The normal points from second toward first, so swapping the two must flip it to keep it
  // pointing from b toward a.
  if (touch.key.b < touch.key.a) {
    std::swap(touch.key.a, touch.key.b);
    std::swap(touch.first, touch.second);
    touch.point.normal = -touch.point.normal;
  }
  _touches.push_back(touch);
}

bool ContactTracker::TouchedAtTheLastStep(const TrackedContact::Key& key) const {
  // Entries past the count are leftovers from busier steps and lie outside the sorted range.
  auto end = _touching.begin() + static_cast<std::ptrdiff_t>(_touchingCount);
  auto found =
      std::lower_bound(_touching.begin(), end, key,
                       [](const TrackedContact& c, const TrackedContact::Key& k) { return c.key < k; });
  return found != end && found->key == key && !found->forgotten;
}

// One entry per pair, holding all of its points. Entries are reused, so their point lists keep their room.
void ContactTracker::GroupByPair() {
  _nowCount = 0;
  for (const Touch& touch : _touches) {
    // Sorting put equal keys side by side, so comparing with the last entry is enough, and a pair
    // both crossed and found by the narrow phase still gives one contact.
    if (_nowCount == 0 || _now[_nowCount - 1].key != touch.key) {
      if (_nowCount == _now.size()) _now.emplace_back();
      TrackedContact& contact = _now[_nowCount++];
      contact.key = touch.key;
      contact.a = &touch.first->collider;
      contact.b = &touch.second->collider;
      contact.bodyA = BodyOf(*touch.first);
      contact.bodyB = BodyOf(*touch.second);
      contact.points.clear();
      contact.forgotten = false;
    }
    if (touch.hasPoint) _now[_nowCount - 1].points.push_back(touch.point);
  }
}

}  // namespace engine::physicsimpl
