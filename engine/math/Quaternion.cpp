/*
 * Builds, combines and reads back rotations held as unit quaternions. The constructing functions
 * first normalise their input directions and fall back to the identity when one is too short to
 * have a direction. FromAxes, FromToRotation and the interpolators finish through Normalized, so
 * rounding drift does not build up in their results. A quaternion and its negation are the same
 * rotation, which is why Angle and the interpolators look at the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -30 stays -30 and then
// becomes 330.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must come out as 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

// Rows of a rotation matrix whose columns are the rotated x, y and z axes.
Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes its square root for a component that is safely away from zero, then divides
  // by s, four times that component. For the identity axes the trace is 3, s is 4 and w is 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.Normalized();
  // Normalized returns an exact zero for a too short vector, so exact comparison works here.
  if (n == Vector3::Zero()) return Identity();
  // A quaternion stores half the angle: 90 degrees about +y gives roughly (0, 0.707, 0, 0.707).
  float half = degrees * Mathf::kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor acts first, so the order of this product is what makes the turn z, then
  // x, then y. EulerAngles relies on the same order.
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 right = Vector3::Cross(up, f);
  // An up that is zero or parallel to forward has no cross product to give a right axis, so the
  // shortest turn from +z is used and up is ignored.
  if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
  right.Normalize();
  // Rebuilt from the other two axes because the given up need not be perpendicular to forward.
  Vector3 trueUp = Vector3::Cross(f, right);
  return FromAxes(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish. A half turn about any
  // perpendicular axis is correct, and +y takes over when a itself lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Normalising (cross, 1 + dot) yields the half angle without trigonometry: from +x to +y it is
  // (0, 0, 1, 1), which becomes 90 degrees about +z.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Rotations closer than about 0.16 degrees report exactly 0, the value RotateTowards tests
  // before dividing.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion end = b;
  float cosine = Dot(a, b);
  // Negating one end keeps its rotation but makes the blend take the shorter way round.
  if (cosine < 0.0f) {
    cosine = -cosine;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  // Near-equal ends make sinTheta almost zero, so plain linear weights replace the division.
  if (cosine > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    float theta = std::acos(cosine);
    float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                    a.w * wa + end.w * wb}
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Flips b as SlerpUnclamped does, then blends linearly; this is cheaper, but the turning speed
  // is not constant over t.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                    a.w + (sign * b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Turns the step into a fraction of the whole angle: 30 of 90 degrees is t = 1/3. The cap at 1
  // prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float degreesTolerance) {
  return Angle(a, b) <= degreesTolerance;
}

Quaternion Quaternion::Normalized() const {
  float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-12f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
  // Matrix entries of R = Ry * Rx * Rz.
  float m02 = 2.0f * (x * z + w * y);
  float m22 = 1.0f - 2.0f * (x * x + y * y);
  float m12 = 2.0f * (y * z - w * x);
  float m10 = 2.0f * (x * y + w * z);
  float m11 = 1.0f - 2.0f * (x * x + z * z);
  float m00 = 1.0f - 2.0f * (y * y + z * z);
  float m20 = 2.0f * (x * z - w * y);
  float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float cosX = std::sqrt(m10 * m10 + m11 * m11);  // steadier than asin near the poles
  float ex = std::atan2(sinX, cosX);
  float ey, ez;
  // With x at plus or minus 90 degrees, y and z turn about the same axis and cannot be told apart.
  // z is set to 0 and y carries both: Euler(90, 50, 20) reads back as about (90, 30, 0).
  if (cosX < 1e-3f) {
    ez = 0.0f;
    ey = std::atan2(-m20, m00);
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {WrapDegrees(ex * Mathf::kRad2Deg), WrapDegrees(ey * Mathf::kRad2Deg),
          WrapDegrees(ez * Mathf::kRad2Deg)};
}

// Hamilton product: the result applies o first, then this rotation. Swapping the operands
// generally changes the result.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  Vector3 u{x, y, z};
  // Rotates v with two cross products instead of a matrix. The formula holds for unit quaternions
  // only.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
