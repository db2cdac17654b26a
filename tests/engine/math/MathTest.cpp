/*
 * Fixes the conventions of the math types: a left-handed frame, angles in degrees, the order of
 * Euler turns, clamped interpolation and rounding of halves to even. Rotated results are compared
 * with a tolerance, and values expected to come out exactly are compared for equality.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The tolerance absorbs the small errors left by turning vectors with float arithmetic.
bool Near(const Vector3& a, const Vector3& b) {
  return Vector3::Approximately(a, b, 1e-4f);
}

TEST(QuaternionTest, TurnDirectionsOfTheLeftHandedFrame) {
  // Positive yaw takes +z to +x, positive pitch takes +z to -y, and positive roll takes +x to +y.
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  Quaternion combined = Quaternion::Euler(30, 40, 50);
  // A product applies its right-hand factor first, so this is 50 about z, then 30 about x, then 40
  // about y.
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                      Quaternion::AngleAxis(50, Vector3::Forward());
  EXPECT_TRUE(Quaternion::Approximately(combined, manual));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 10, 5}, {80, 120, 200}, {0, 0, 0}};
  for (const Vector3& e : cases) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    // Compares rotations and not the angles, since different triples can describe the same
    // rotation.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(back), Quaternion::Euler(e)))
        << e.x << "," << e.y;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  // At the pole the yaw takes the whole turn.
  Vector3 pole = Quaternion::Euler(90, 30, 0).EulerAngles();
  // With pitch at 90, yaw and roll turn about the same axis, so only their combined effect is
  // defined and the rotation is compared as a whole.
  EXPECT_NEAR(pole.x, 90, 1e-2);
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(pole), Quaternion::Euler(90, 30, 0), 0.05f));
}

TEST(QuaternionTest, LookRotation) {
  Quaternion q = Quaternion::LookRotation({1, 0, 1});
  EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3(1, 0, 1).Normalized()));
  EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::Up()));
  // Degenerate cases: zero forward gives the identity; forward along up still points forward.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // With forward along up, the roll is not determined, so only the forward direction is checked.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(QuaternionTest, SlerpIsClampedAndRotateTowardsStops) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  // A factor of 2 counts as 1 and -1 counts as 0. RotateTowards takes its limit in degrees: 30
  // covers a third of the 90 degree turn, while 500 stops at the target.
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, -1.0f), a));
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3);
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::RotateTowards(a, b, 500), b));
}

TEST(VectorTest, NormaliseEpsilonAndMoveTowards) {
  // A vector this short gives zero instead of a direction; one twice as long is already
  // normalised.
  EXPECT_EQ(Vector3(0.00001f, 0, 0).Normalized(), Vector3::Zero());
  EXPECT_TRUE(Near(Vector3(0.00002f, 0, 0).Normalized(), Vector3::Right()));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  // The step of 3 is longer than the distance of 1, so the result is the target and does not
  // overshoot.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-3);
}

TEST(MathfTest, RoundsHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  // 2.5 gives 2, where rounding halves away from zero would give 3. The last two cases are not
  // halves and go to the nearest integer.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2},
                 Case{-2.5f, -2}, Case{2.6f, 3}, Case{-2.4f, -2}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
}

TEST(MathfTest, AnglesAndClamps) {
  // Takes the short way round: 10 - 350 = -340, and adding 360 gives 20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  // Equal ends would mean a division by zero; the result is 0 instead.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 3), 0);
  EXPECT_EQ(engine::Color::Lerp(engine::Color::Black(), engine::Color::White(), 3), engine::Color::White());
}

}  // namespace
