/*
 * Defines the vector value types that the rotation and physics code pass around. Simple arithmetic
 * is inline and mostly constexpr, while operations with guards or clamps are only declared here.
 * Both types are plain floats without a stored length or a unit flag, so a caller that needs a
 * unit vector must normalise it first.
 */
#pragma once

#include <cmath>

namespace engine {

// Left-handed, y up, +z forward, +x right.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  // Named values are functions because a struct cannot hold a constexpr static member of its own
  // type while it is still incomplete.
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  // Lengths at or below this normalise to zero.
  static constexpr float kNormalizeEpsilon = 0.00001f;

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Does not check s: dividing by zero gives infinities or NaN, so callers test the length
  // beforehand.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  // The compound operators go through the binary ones, so a change to the arithmetic is made in
  // one place.
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison; use Approximately for tolerant checks.
  constexpr bool operator==(const Vector3& o) const = default;

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Skips the square root, which suits comparisons, but the limit compared against must then be
  // squared too.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const;
  // In-place form; a vector no longer than kNormalizeEpsilon becomes zero, not a unit vector.
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs and zero when they are parallel. The order matters: Right with Up
  // gives Forward, while Up with Right gives Back.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, unlike Dot, which sums the products.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to);
  // Signed angle in degrees about axis.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // A t outside [0, 1] extrapolates: from 0 to 10 with t = 1.5 gives 15.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  // Returns target itself once it is within reach, so repeated steps end exactly there.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  // The tolerance bounds the distance between the points, not the difference of each component.
  static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-4f);
};

// The member operator only accepts the float on the right; this overload allows it on the left.
constexpr Vector3 operator*(float s, const Vector3& v) {
  return v * s;
}

// Two-component counterpart of Vector3 for planar values. It has no dot product, cross product or
// tolerant comparison, and its Normalized shares Vector3's epsilon.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2& o) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
};

}  // namespace engine
