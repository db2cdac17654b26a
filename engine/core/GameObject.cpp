/*
 * Implements a scene object's teardown and layer check, and hands creation and activation over to
 * the World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

// pop_back destroys the last added component first, while the name, tag and transform still exist.
GameObject::~GameObject() {
  // Components go first: their destructors may still read the object.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  return World::Current().CreateGameObject(std::move(name));
}

// An index outside 0 to 31 is logged and the previous layer stays in place.
void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) {
    Log::Error("core", "A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  _world.SetActive(*this, active);
}

}  // namespace engine
