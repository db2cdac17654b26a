/*
 * Implements the vector operations that need a guard, a root or a clamp. Lengths that would be
 * divided by are tested first, so degenerate input gives zero, the target or the unchanged vector
 * rather than NaN.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::Normalized() const {
  float length = Magnitude();
  // Returns an exact zero, which the quaternion code compares against to detect a missing
  // direction.
  if (length <= kNormalizeEpsilon) return Zero();
  return *this / length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  // Positive when the cross product points along axis: from +z to +x about +y is +90. A zero dot
  // product also counts as positive.
  float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float distance = delta.Magnitude();
  // The zero test still matters when maxDistanceDelta is negative, since the division below would
  // otherwise be by zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sqr = v.SqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = onNormal.SqrMagnitude();
  if (sqr < 1e-15f) return Zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives 6
  // / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // A near-zero normal projects to zero, so v comes back unchanged.
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  // Needs a unit normal. (1, -1, 0) against +y has dot -1 and becomes (1, 1, 0).
  return direction - normal * (2.0f * Dot(direction, normal));
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b, float tolerance) {
  return (a - b).SqrMagnitude() <= tolerance * tolerance;
}

Vector2 Vector2::Normalized() const {
  float length = Magnitude();
  if (length <= Vector3::kNormalizeEpsilon) return {0, 0};
  return *this / length;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  float sqr = v.SqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

}  // namespace engine
