#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// A thrown pickup (crown, big crown, medikit, healing orb, gold); its object's tag names the kind.
// Every client makes its own copy, and a tank collects it on the copy of the client that saw the touch.
class CrownController : public engine::Component {
 public:
  explicit CrownController(int crownCount = 1) : _crownCount(crownCount) {}

  // Throws the pickup with the velocity dir; outside the battle tutorial it goes away after the
  // crown life time.
  void Pop(const engine::Vector3& dir);
  int GetCrownCount() const { return _crownCount; }
  // Destroys this client's copy of the pickup.
  void DisableCrown();

  // The first tank that touches this copy takes it: true once, false for every later contact
  // (two tanks, or two colliders of one tank, in the same physics step).
  bool TryConsume();
  bool IsConsumed() const { return _isConsumed; }

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Rigidbody> _localRigidbody;
  int _crownCount;  // crowns the pickup is worth; 7 on the big crown
  bool _isConsumed = false;
};
