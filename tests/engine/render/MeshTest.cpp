#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// A 90-degree fan of radius 2 in the ground plane, as the weapon's attack area builds it.
MeshPtr Fan() {
  MeshPtr mesh = Mesh::Create("Fan");
  mesh->SetVertices({{0, 0, 0}, {-1.4142f, 0, 1.4142f}, {0, 0, 2}, {1.4142f, 0, 1.4142f}});
  mesh->SetUv({{0.5f, 0}, {0, 1}, {0.5f, 1}, {1, 1}});
  EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
  return mesh;
}

TEST(MeshTest, FanBuiltClockwiseFromAboveFacesUp) {
  MeshPtr mesh = Fan();
  mesh->RecalculateNormals();
  ASSERT_EQ(mesh->GetNormals().size(), 4u);
  for (const Vector3& normal : mesh->GetNormals()) EXPECT_TRUE(Vector3::Approximately(normal, Vector3::Up()));
  EXPECT_EQ(mesh->TriangleCount(), 2u);
  EXPECT_TRUE(Vector3::Approximately(mesh->BoundsMin(), {-1.4142f, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(mesh->BoundsMax(), {1.4142f, 0, 2}));
}

TEST(MeshTest, BadTrianglesAndUvAreRefused) {
  LogCapture log;
  MeshPtr mesh = Fan();
  EXPECT_FALSE(mesh->SetTriangles({0, 1, 4}));
  EXPECT_FALSE(mesh->SetTriangles({0, -1, 2}));
  EXPECT_FALSE(mesh->SetTriangles({0, 1}));
  EXPECT_FALSE(mesh->SetUv({{0, 0}}));
  EXPECT_EQ(mesh->TriangleCount(), 2u);  // the good triangles stay
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "triangle index 4 out of range"));

  // Fewer vertices than the triangles need: the triangles go rather than dangle.
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(mesh->TriangleCount(), 0u);
  EXPECT_TRUE(mesh->GetUv().empty());
}

}  // namespace
