#pragma once

#include <vector>

#include "engine/physics/ContactEvent.h"

namespace engine {

class GameObject;

// Delivers a step's contact events. Each event goes to both sides: to every component on the collider's
// object and, for a collider of a rigid body on another object, on the body's object too. Disabled
// components receive them as well. An event whose collider was disabled, deactivated or destroyed by an
// earlier callback of the same dispatch is dropped. Its buffers are kept from step to step, so a steady
// scene allocates nothing.
class ContactRouter {
 public:
  void Dispatch(const std::vector<ContactEvent>& events);
  Collider* Receiving() const { return _receiving; }

 private:
  // False once the event must be dropped.
  bool DeliverSide(const ContactEvent& event, bool sideA);
  bool DeliverTo(GameObject& target, const ContactEvent& event, Collider& self, Collider& other);
  static bool StillTakingPart(const ContactEvent& event);

  Collider* _receiving = nullptr;
  Collision _collision;                // what the side being delivered to receives
  std::vector<Component*> _receivers;  // the components of the object being delivered to
};

}  // namespace engine
