/*
 * Builds flat fan meshes for several openings and checks their points, triangles and texture
 * coordinates, then checks that the component hands the same mesh to the object's filter and
 * collider. Vertex 0 is the apex and the arc points follow from left to right, an order that the
 * triangle and texture checks rely on.
 */
#include "game/battle/weapons/FanShapeController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace {

// Degrees of an arc point from +z, positive toward +x.
float Bearing(const engine::Vector3& point) {
  // x comes first in atan2, so straight ahead is 0 and the point (1, 0, 1) is at 45 degrees.
  return std::atan2(point.x, point.z) * 180.0f / 3.14159265f;
}

TEST(FanShapeControllerTest, ArcPointsEveryFiveDegreesAcrossTheOpening) {
  struct Case {
    int angle;
    size_t arcPoints;
    float first;
    float last;
  };
  // The arc starts at minus half the opening and takes whole steps of 5 degrees. An opening of 62
  // has 12 such steps, so 13 points from -31 to 29, and the last 2 degrees stay open. An opening
  // of 3 has no full step and keeps one point.
  for (Case c : {Case{60, 13, -30, 30}, Case{62, 13, -31, 29}, Case{90, 19, -45, 45}, Case{5, 2, -2.5f, 2.5f},
                 Case{3, 1, -1.5f, -1.5f}}) {
    SCOPED_TRACE(c.angle);
    engine::MeshPtr mesh = FanShapeController::BuildFanMesh(c.angle, 8);
    ASSERT_EQ(mesh->VertexCount(), c.arcPoints + 1);
    EXPECT_EQ(mesh->TriangleCount(), c.arcPoints - 1);
    const auto& v = mesh->GetVertices();
    EXPECT_EQ(v[0], engine::Vector3::Zero());
    EXPECT_NEAR(Bearing(v[1]), c.first, 1e-3);
    EXPECT_NEAR(Bearing(v.back()), c.last, 1e-3);
    for (size_t i = 1; i < v.size(); ++i) {
      EXPECT_NEAR(v[i].Magnitude(), 8.0f, 1e-4);
      EXPECT_NEAR(v[i].y, 0.0f, 1e-6);
      if (i > 1) {
        EXPECT_NEAR(Bearing(v[i]) - Bearing(v[i - 1]), 5.0f, 1e-3);
      }
    }
  }
}

TEST(FanShapeControllerTest, TrianglesFanOutFromTheApexWithTextureAcrossTheArc) {
  engine::MeshPtr mesh = FanShapeController::BuildFanMesh(60, 8);
  const auto& triangles = mesh->GetTriangles();
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(triangles[3 * k], 0);
    EXPECT_EQ(triangles[3 * k + 1], k + 1);
    EXPECT_EQ(triangles[3 * k + 2], k + 2);
  }
  const auto& uv = mesh->GetUv();
  EXPECT_EQ(uv[0], engine::Vector2(0.5f, 0));
  EXPECT_EQ(uv[1], engine::Vector2(0, 1));
  // The coordinate is the arc index over the number of steps: vertex 7 is 6 / 12 and vertex 13 is
  // 12 / 12.
  EXPECT_NEAR(uv[7].x, 0.5f, 1e-6);
  EXPECT_NEAR(uv[13].x, 1.0f, 1e-6);
  // An opening of 0: one arc point straight ahead, no triangle, a texture coordinate of 0 (not 0/0).
  engine::MeshPtr closed = FanShapeController::BuildFanMesh(0, 8);
  ASSERT_EQ(closed->VertexCount(), 2u);
  EXPECT_EQ(closed->TriangleCount(), 0u);
  EXPECT_EQ(closed->GetUv()[1], engine::Vector2(0, 1));
  EXPECT_NEAR(closed->GetVertices()[1].z, 8.0f, 1e-5);
}

TEST(FanShapeControllerTest, TheObjectsFilterDrawsTheFanAndItsColliderTakesTheSamePoints) {
  engine::World world;
  engine::World::CurrentScope scope(world);
  engine::GameObject* area = engine::GameObject::Create("AttackArea");
  auto* collider = area->AddComponent<engine::MeshCollider>();
  auto* fan = area->AddComponent<FanShapeController>();
  fan->CreateFanShape(60, 8);
  // The test adds no filter itself, so the fan component must have supplied one.
  auto* filter = area->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->GetMesh(), nullptr);
  EXPECT_EQ(filter->GetMesh()->VertexCount(), 14u);
  // Equal points keep the area that is drawn and the area that hits the same.
  EXPECT_EQ(collider->Points(), filter->GetMesh()->GetVertices());
}

}  // namespace
