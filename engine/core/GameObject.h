/*
 * Keeps a scene object's identity, its transform and the components it owns, and searches those
 * components by type. Adding a component passes its ownership to the World, which is given this
 * object to attach it to. The lookups walk the component list, and follow the transform links to
 * reach children or parents. They skip components marked for destruction and match with
 * dynamic_cast, so a base class or an interface can be asked for too. The pointers they return
 * stay owned by the objects.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Forward declarations are enough for the class body. The full headers come after it, because the
// template bodies below need the complete types.
class Component;
class World;

// A named scene object: tag, layer, active flag, transform and components.
class GameObject : public Object {
 public:
  // Creates an active object at the origin in the current world.
  static GameObject* Create(std::string name = "GameObject");

  const std::string& GetName() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& GetTag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int GetLayer() const { return _layer; }
  void SetLayer(int layer);

  // The object's own flag; the child searches test ActiveInHierarchy instead.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  World& GetWorld() const { return _world; }
  bool IsPersistent() const { return _persistent; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // First component of type T or derived from it; null when none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the nearest parent that has one.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  GameObject(World& world, std::string name);
  ~GameObject() override;

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  // A reference cannot be reseated, so an object belongs to one world for its whole life.
  World& _world;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _persistent = false;
  // Declared before _components, so it is destroyed after them.
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

// T's constructor runs before AttachComponent, so the component is not yet attached to this object
// while it is being constructed.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move, which leaves the unique_ptr null.
  T* raw = component.get();
  _world.AttachComponent(*this, std::move(component));
  return raw;
}

// Returns the first match in list order. Active flags are not looked at, so components of an
// inactive object are found as well.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : _components) {
    if (component->IsDestroying()) continue;
    if (auto* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& component : _components) {
    if (component->IsDestroying()) continue;
    if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
  }
  return out;
}

// Appends matches from this object, then recurses into each child. An inactive object ends the
// walk for its whole subtree unless includeInactive is set.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !_activeInHierarchy) return;
  for (const auto& component : _components) {
    if (component->IsDestroying()) continue;
    if (auto* match = dynamic_cast<T*>(component.get())) {
      out.push_back(match);
      if (firstOnly) return;
    }
  }
  for (Transform* child : _transform.Children()) {
    child->GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
    // A match found deeper down must also stop the sibling loops on the way back up. This works
    // only if out was empty when the search began.
    if (firstOnly && !out.empty()) return;
  }
}

// Also null when this object is inactive and includeInactive is false, since the walk then stops
// at its root.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

// Starts at this object and climbs until the parent link is null, passing through inactive objects
// too.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &_transform; t; t = t->Parent()) {
    if (T* found = t->GetGameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
