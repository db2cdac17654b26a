#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Triangles built at run time (fan shapes, tracks). Headless: the data is kept for colliders and
// tests; nothing is drawn.
class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  const std::vector<Vector3>& GetVertices() const { return _vertices; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector2>& GetUv() const { return _uv; }
  // One per vertex; a list of another length is refused with a warning.
  bool SetUv(std::vector<Vector2> uv);
  const std::vector<int>& GetTriangles() const { return _triangles; }
  // Three indices per triangle, each naming a vertex; anything else is refused with a warning.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<Vector3>& GetNormals() const { return _normals; }
  // Per-vertex normals from the triangles' faces (clockwise front faces, as the engine draws).
  void RecalculateNormals();

  size_t VertexCount() const { return _vertices.size(); }
  size_t TriangleCount() const { return _triangles.size() / 3; }
  // Corners of the box around every vertex; zero for an empty mesh.
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
  void Clear();

  explicit Mesh(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
  std::vector<Vector3> _vertices;
  std::vector<Vector2> _uv;
  std::vector<int> _triangles;
  std::vector<Vector3> _normals;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
