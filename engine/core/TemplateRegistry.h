#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Object templates by resource path ("Prefabs/..."): a builder makes a fresh copy.
class TemplateRegistry {
 public:
  // Builds the object tree of one copy and returns its root.
  using Builder = std::function<GameObject*()>;

  explicit TemplateRegistry(World& world) : _world(world) {}

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const { return _builders.find(path) != _builders.end(); }
  // The copy is placed before any of its components is awoken. Null for an unknown path.
  GameObject* Instantiate(std::string_view path, const Vector3& position = {},
                          const Quaternion& rotation = Quaternion::Identity(), Transform* parent = nullptr);

 private:
  World& _world;
  std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace engine
