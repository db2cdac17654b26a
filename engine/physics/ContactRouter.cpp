/*
 * Turns each contact event into callbacks, first for side a, then for side b. Within a side, the
 * collider's own object comes before its rigid body's object. Callbacks can change the scene, so
 * participation is tested again before each call, and a false result abandons the rest of that
 * event.
 */
#include "engine/physics/ContactRouter.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

void Call(Component& component, const ContactEvent& event, Collider& other, const Collision& collision) {
  bool trigger = event.contact->key.trigger;
  switch (event.phase) {
    case ContactPhase::Enter:
      return trigger ? component.OnTriggerEnter(other) : component.OnCollisionEnter(collision);
    case ContactPhase::Stay:
      return trigger ? component.OnTriggerStay(other) : component.OnCollisionStay(collision);
    case ContactPhase::Exit:
      return trigger ? component.OnTriggerExit(other) : component.OnCollisionExit(collision);
  }
}

// The handle must still resolve, and the collider must have a physics record and be active and
// enabled.
bool TakesPart(const Handle<Collider>& handle) {
  Collider* collider = handle.Get();
  return collider && collider->Record() && collider->IsActiveAndEnabled();
}

}  // namespace

void ContactRouter::Dispatch(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events) {
    if (!StillTakingPart(event)) continue;
    if (DeliverSide(event, true)) DeliverSide(event, false);
  }
  _receiving = nullptr;
}

bool ContactRouter::StillTakingPart(const ContactEvent& event) {
  return TakesPart(event.contact->a) && TakesPart(event.contact->b);
}

bool ContactRouter::DeliverSide(const ContactEvent& event, bool sideA) {
  const TrackedContact& contact = *event.contact;
  Collider& self = sideA ? *contact.a : *contact.b;
  Collider& other = sideA ? *contact.b : *contact.a;
  Rigidbody* selfBody = (sideA ? contact.bodyA : contact.bodyB).Get();
  // Trigger callbacks receive only the other collider, so _collision is left unfilled for them.
  if (!contact.key.trigger) {
    _collision.collider = &other;
    _collision.rigidbody = (sideA ? contact.bodyB : contact.bodyA).Get();
    _collision.thisCollider = &self;
    _collision.contacts.assign(contact.points.begin(), contact.points.end());
    if (!sideA) {
      // Stored normals point from b toward a, which suits side a. Side b gets them negated in the
      // copy, leaving the tracked contact untouched.
      for (ContactPoint& point : _collision.contacts) point.normal = -point.normal;
    }
  }
  GameObject& own = self.GetGameObject();
  if (!DeliverTo(own, event, self, other)) return false;
  // Skipped when body and collider share an object, or its components would be called twice.
  if (selfBody && &selfBody->GetGameObject() != &own)
    return DeliverTo(selfBody->GetGameObject(), event, self, other);
  return true;
}

bool ContactRouter::DeliverTo(GameObject& target, const ContactEvent& event, Collider& self,
                              Collider& other) {
  // Returns true because only this object is skipped; the event itself goes on to the remaining
  // receivers.
  if (target.IsDestroying()) return true;
  // Callbacks may add components; those wait for the next event.
  _receivers.clear();
  // Iterates over a copy of the list because a callback may change the object's components during
  // the loop.
  for (const auto& component : target.Components()) _receivers.push_back(component.get());
  for (size_t i = 0; i < _receivers.size(); ++i) {
    if (!StillTakingPart(event)) return false;
    Component* component = _receivers[i];
    if (component->IsDestroying()) continue;
    // Lets Receiving() name this side's collider while the callback runs.
    _receiving = &self;
    Call(*component, event, other, _collision);
  }
  _receiving = nullptr;
  return true;
}

}  // namespace engine
