/*
 * Creates copies of registered templates, holding back their Awake calls in a creation batch until
 * the root has its parent and pose.
 */
#include "engine/core/TemplateRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void TemplateRegistry::Register(std::string path, Builder builder) {
  _builders[std::move(path)] = std::move(builder);
}

GameObject* TemplateRegistry::Instantiate(std::string_view path, const Vector3& position,
                                          const Quaternion& rotation, Transform* parent) {
  auto it = _builders.find(path);
  if (it == _builders.end()) {
    Log::Error("core", "no object template at \"" + std::string(path) + "\"");
    return nullptr;
  }
  _world.BeginCreationBatch();
  GameObject* root = it->second();
  if (root) {
    Transform& transform = root->GetTransform();
    // The local values are kept because the world pose is set next; the root's local scale stays
    // as the builder left it.
    if (parent) transform.SetParent(parent, false);
    transform.SetPositionAndRotation(position, rotation);
  }
  _world.EndCreationBatch();
  return root;
}

}  // namespace engine
