/*
 * Keeps four parallel lists consistent as they are replaced: uv is either empty or one per vertex,
 * and every triangle index names an existing vertex. Vertices therefore go in first, since uv and
 * triangles are checked against them. Normals are derived data, dropped with each new vertex list
 * until RecalculateNormals runs again.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  return std::make_shared<Mesh>(std::move(name));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  // Indices past the new vertex list would dangle.
  if (!_triangles.empty()) {
    for (int index : _triangles) {
      // SetTriangles has already ruled out negative indices, so only the upper end is tested. With
      // 4 new vertices, an index of 4 clears the whole list.
      if (index >= static_cast<int>(_vertices.size())) {
        Log::Warning("render",
                     "mesh " + _name + ": fewer vertices than the triangles use; triangles cleared");
        _triangles.clear();
        break;
      }
    }
  }
  // A uv list of matching length survives, so moving the vertices of a mesh keeps its mapping.
  if (_uv.size() != _vertices.size()) _uv.clear();
  _normals.clear();
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
  if (uv.size() != _vertices.size()) {
    Log::Warning("render", "mesh " + _name + ": uv count differs from the vertex count");
    return false;
  }
  _uv = std::move(uv);
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Warning("render", "mesh " + _name + ": triangle list is not a multiple of 3");
    return false;
  }
  // Every index is checked before anything is stored, so a refused list leaves the old triangles
  // in place.
  for (int index : triangles) {
    if (index < 0 || index >= static_cast<int>(_vertices.size())) {
      Log::Warning("render", "mesh " + _name + ": triangle index " + std::to_string(index) + " out of range");
      return false;
    }
  }
  _triangles = std::move(triangles);
  return true;
}

void Mesh::RecalculateNormals() {
  // Starts from zero so that a repeated call doesn't add to the earlier sums.
  _normals.assign(_vertices.size(), Vector3::Zero());
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    // Left-handed with clockwise winding seen from the front.
    Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    // The cross product is left at full length, twice the triangle's area, so larger faces weigh
    // more in a shared corner's normal.
    _normals[a] += face;
    _normals[b] += face;
    _normals[c] += face;
  }
  for (Vector3& normal : _normals) normal = normal.Normalized();
}

Vector3 Mesh::BoundsMin() const {
  if (_vertices.empty()) return Vector3::Zero();
  // Starts from a real vertex, not zero: for x values 2 to 5 the minimum must be 2.
  Vector3 out = _vertices.front();
  for (const Vector3& v : _vertices) out = Vector3::Min(out, v);
  return out;
}

Vector3 Mesh::BoundsMax() const {
  if (_vertices.empty()) return Vector3::Zero();
  Vector3 out = _vertices.front();
  for (const Vector3& v : _vertices) out = Vector3::Max(out, v);
  return out;
}

void Mesh::Clear() {
  _vertices.clear();
  _uv.clear();
  _triangles.clear();
  _normals.clear();
}

}  // namespace engine
