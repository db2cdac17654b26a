#include "engine/physics/ContactRouter.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

void Call(Component& component, const ContactEvent& event, Collider& other, const Collision& collision) {
  bool trigger = event.contact.key.trigger;
  switch (event.phase) {
    case ContactPhase::Enter:
      return trigger ? component.OnTriggerEnter(other) : component.OnCollisionEnter(collision);
    case ContactPhase::Stay:
      return trigger ? component.OnTriggerStay(other) : component.OnCollisionStay(collision);
    case ContactPhase::Exit:
      return trigger ? component.OnTriggerExit(other) : component.OnCollisionExit(collision);
  }
}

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
  return TakesPart(event.contact.a) && TakesPart(event.contact.b);
}

bool ContactRouter::DeliverSide(const ContactEvent& event, bool sideA) {
  const TrackedContact& contact = event.contact;
  Collider& self = sideA ? *contact.a : *contact.b;
  Collider& other = sideA ? *contact.b : *contact.a;
  Rigidbody* selfBody = (sideA ? contact.bodyA : contact.bodyB).Get();
  Collision collision;
  if (!contact.key.trigger) {
    collision.collider = &other;
    collision.rigidbody = (sideA ? contact.bodyB : contact.bodyA).Get();
    collision.thisCollider = &self;
    collision.contacts = contact.points;
    if (!sideA) {
      for (ContactPoint& point : collision.contacts) point.normal = -point.normal;
    }
  }
  GameObject& own = self.GetGameObject();
  if (!DeliverTo(own, event, self, other, collision)) return false;
  if (selfBody && &selfBody->GetGameObject() != &own) {
    return DeliverTo(selfBody->GetGameObject(), event, self, other, collision);
  }
  return true;
}

bool ContactRouter::DeliverTo(GameObject& target, const ContactEvent& event, Collider& self, Collider& other,
                              const Collision& collision) {
  if (target.IsDestroying()) return true;
  std::vector<Component*> components;
  components.reserve(target.Components().size());
  for (const auto& component : target.Components()) components.push_back(component.get());
  for (Component* component : components) {
    if (!StillTakingPart(event)) return false;
    if (component->IsDestroying()) continue;
    _receiving = &self;
    Call(*component, event, other, collision);
  }
  _receiving = nullptr;
  return true;
}

}  // namespace engine
