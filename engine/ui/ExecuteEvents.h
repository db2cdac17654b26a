#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// Finds and calls the components that implement a pointer handler interface. Only components
// that are enabled on an active object take events.
class ExecuteEvents {
 public:
  template <class Handler>
  static bool CanHandle(const GameObject& object) {
    for (const auto& component : object.Components()) {
      if (Takes<Handler>(*component)) return true;
    }
    return false;
  }

  // The object itself or its nearest parent that handles the event; null when none.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
      if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
  }

  // Calls call(handler) on each taking component of the object; false when none took it.
  // Handlers may create or destroy objects: each one is checked alive before its call.
  template <class Handler, class Call>
  static bool Execute(GameObject* object, Call&& call) {
    if (!object) return false;
    std::vector<Handle<Component>> targets;
    for (const auto& component : object->Components()) {
      if (Takes<Handler>(*component)) targets.emplace_back(component.get());
    }
    bool handled = false;
    for (auto& target : targets) {
      Component* component = target.Get();
      if (!component || !Takes<Handler>(*component)) continue;
      call(*dynamic_cast<Handler*>(component));
      handled = true;
    }
    return handled;
  }

 private:
  template <class Handler>
  static bool Takes(const Component& component) {
    return !component.IsDestroying() && component.IsActiveAndEnabled() &&
           dynamic_cast<const Handler*>(&component) != nullptr;
  }
};

}  // namespace engine
