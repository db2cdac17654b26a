#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// The seedable random service (xoshiro128**), the same sequence on every platform. Each world
// draws its own sequence, seeded alike until InitState.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends included.
  static float Value();
  // Uniform point in the unit circle.
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();

 private:
  static uint32_t Next();
};

}  // namespace engine
