/*
 * Turns collider geometry and a scale into a Bullet shape with the scale baked in. Build picks the
 * maker by kind; boxes, spheres and capsules get the scale without its sign and are held to a
 * minimum extent, while hulls keep the sign and may yield null. Width measures a finished convex
 * shape, margin included.
 */
#include "engine/physics/bullet/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/bullet/Convert.h"

namespace engine::physicsimpl {
namespace {

Vector3 Absolute(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float AtLeastMinimum(float extent) {
  return std::max(extent, ShapeBuilder::kMinimumExtent);
}

// True when the points do not all lie on one line.
bool SpanAPlane(const std::vector<btVector3>& points) {
  // Two points always share a line, and this also turns away an empty list before points[0] is
  // read.
  if (points.size() < 3) return false;
  btVector3 scale(1e-6f, 1e-6f, 1e-6f);
  for (const auto& p : points) scale.setMax(p.absolute());
  // The squared cross product grows with the fourth power of length, so the tolerance does too.
  // With coordinates up to 10 on one axis, length2 is 100, the tolerance 0.01, and a cross product
  // must be longer than 0.1. The tiny starting scale keeps the tolerance above zero.
  float tolerance = 1e-6f * scale.length2() * scale.length2();
  for (size_t i = 1; i < points.size(); ++i) {
    // One fixed pivot is enough: if no pair makes an angle at points[0], they all lie on one line
    // through it.
    btVector3 edge = points[i] - points[0];
    for (size_t j = i + 1; j < points.size(); ++j) {
      if (edge.cross(points[j] - points[0]).length2() > tolerance) return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const ColliderGeometry& geometry,
                                                      const Vector3& scale) {
  switch (geometry.kind) {
    case ColliderGeometry::Kind::Box:
      return Box(geometry, Absolute(scale));
    case ColliderGeometry::Kind::Sphere:
      return Sphere(geometry, Absolute(scale));
    case ColliderGeometry::Kind::Capsule:
      return Capsule(geometry, Absolute(scale));
    case ColliderGeometry::Kind::ConvexHull:
      // The signed scale mirrors the points, which matters for a hull but not for the symmetric
      // shapes above.
      return Hull(geometry, scale);
  }
  return nullptr;
}

float ShapeBuilder::Width(const btConvexShape& shape, const btVector3& direction) {
  return shape.localGetSupportingVertex(direction).dot(direction) +
         shape.localGetSupportingVertex(-direction).dot(-direction);
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Box(const ColliderGeometry& geometry, const Vector3& scale) {
  // Bullet takes half extents, and the minimum applies to those: a size of 2 at scale 3 gives 3,
  // and a size of 0 gives a box 0.002 thick.
  Vector3 half = Absolute(Vector3::Scale(geometry.size, scale)) * 0.5f;
  return std::make_unique<btBoxShape>(
      btVector3(AtLeastMinimum(half.x), AtLeastMinimum(half.y), AtLeastMinimum(half.z)));
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Sphere(const ColliderGeometry& geometry,
                                                       const Vector3& scale) {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
  float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(AtLeastMinimum(geometry.radius * largest));
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Capsule(const ColliderGeometry& geometry,
                                                        const Vector3& scale) {
  float along[] = {scale.x, scale.y, scale.z};
  int axis = std::clamp(geometry.axis, 0, 2);
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, along[i]);
  }
  float radius = AtLeastMinimum(geometry.radius * across);
  // Bullet's height leaves out the two caps: height 2 with radius 0.5 leaves a cylinder of 1. A
  // height below the diameter gives 0, which is a sphere.
  float cylinder = std::max(0.0f, geometry.height * along[axis] - 2 * radius);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Hull(const ColliderGeometry& geometry, const Vector3& scale) {
  std::vector<btVector3> points;
  points.reserve(geometry.points.size());
  for (const Vector3& p : geometry.points) points.push_back(ToBullet(Vector3::Scale(p, scale)));
  if (!SpanAPlane(points)) return nullptr;
  // The stride steps over the fourth float of each btVector3. The hull copies the points, so the
  // local vector may go.
  auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                  static_cast<int>(sizeof(btVector3)));
  hull->optimizeConvexHull();
  hull->setMargin(MeshCollider::kSkin);
  return hull;
}

}  // namespace engine::physicsimpl
