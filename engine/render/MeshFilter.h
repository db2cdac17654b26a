#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh that the MeshRenderer on the same object draws (and a mesh collider may use).
class MeshFilter : public Component {
 public:
  const MeshPtr& GetMesh() const { return _mesh; }
  void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

 private:
  MeshPtr _mesh;
};

}  // namespace engine
