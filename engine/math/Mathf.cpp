/*
 * Scalar helpers for interpolation, wrapping, angles in degrees and rounding; the angle functions
 * build on Repeat through DeltaAngle.
 */
#include "engine/math/Mathf.h"

#include <limits>

namespace engine {

float Mathf::InverseLerp(float a, float b, float v) {
  // An empty range would divide by zero.
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  // floor wraps negatives upwards: Repeat(-30, 360) is 330.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 5 gives 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the shorter way round: 350 to 10 gives 20, 10 to 350 gives -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: from 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger value, with a fixed minimum near zero.
  float scale =
      std::max({1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8});
  return std::fabs(b - a) < scale;
}

float Mathf::Round(float v) {
  return std::nearbyint(v);
}  // default rounding mode is to-nearest-even

int Mathf::RoundToInt(float v) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace engine
