#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the game's conventions (degrees, clamped interpolation, halves to even).
struct Mathf {
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;

  static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
  static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
  static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  // Shortest signed difference of two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b);
  // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2.
  static int RoundToInt(float v);
  static float Round(float v);
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
