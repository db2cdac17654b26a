#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// The Grenade skill's grenade: a straight 0.2 s flight from the thrower to the target, then an
// explosion effect. It deals no damage itself; the thrower's owner copy hits the target.
class GrenadeController : public engine::Component {
 public:
  static constexpr float _flightTime = 0.2f;           // seconds
  static constexpr float _grenadeAfterLanding = 0.5f;  // seconds the grenade stays after landing
  static constexpr float _explosionLifeTime = 3.0f;    // seconds

  // Makes the grenade from EffectManager's template at start and throws it to target, on this
  // client only. Nothing without an effect registry.
  static void ShootGrenede(const engine::Vector3& start, const engine::Vector3& target);
};
