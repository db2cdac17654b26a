/*
 * Turns an opening angle and a range into a flat triangle fan and gives the same points to drawing
 * and to the trigger. BuildFanMesh only computes; CreateFanShape applies the result to the object,
 * adding a mesh filter if there is none but going without a collider if that is missing.
 */
#include "game/battle/weapons/FanShapeController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

engine::MeshPtr FanShapeController::BuildFanMesh(int angle, float range) {
  // An angle of 92 gives 18 steps, so the arc runs from -46 to 44 degrees. Below 5, negative
  // angles included, there are no steps and therefore no triangles.
  const int steps = std::max(angle / _degreesPerArcPoint, 0);
  const engine::Vector3 up = engine::Vector3::Up();
  const engine::Vector3 edge =
      engine::Quaternion::AngleAxis(-angle * 0.5f, up) * engine::Vector3(0, 0, range);

  std::vector<engine::Vector3> vertices{engine::Vector3::Zero()};
  std::vector<engine::Vector2> uv{engine::Vector2(0.5f, 0)};
  for (int i = 0; i <= steps; ++i) {
    const float turn = static_cast<float>(_degreesPerArcPoint * i);
    vertices.push_back(engine::Quaternion::AngleAxis(turn, up) * edge);
    // An opening of 0 has one arc point at texture coordinate 0 instead of 0/0.
    uv.emplace_back(angle != 0 ? turn / static_cast<float>(angle) : 0.0f, 1.0f);
  }
  std::vector<int> triangles;
  for (int k = 0; k < steps; ++k) {
    // Vertex 0 is the apex and arc point i is vertex i + 1, so k = 0 joins vertices 0, 1 and 2.
    triangles.insert(triangles.end(), {0, k + 1, k + 2});
  }
  engine::MeshPtr mesh = engine::Mesh::Create("FanShape");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

void FanShapeController::CreateFanShape(int angle, float range) {
  engine::MeshPtr mesh = BuildFanMesh(angle, range);
  engine::GameObject& object = GetGameObject();
  engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
  if (filter == nullptr) filter = object.AddComponent<engine::MeshFilter>();
  filter->SetMesh(mesh);
  if (auto* collider = object.GetComponent<engine::MeshCollider>()) collider->SetPoints(mesh->GetVertices());
}
