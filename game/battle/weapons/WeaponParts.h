#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Short reads of a weapon's optional template parts: a part that is gone reads as null.
namespace WeaponParts {

inline engine::Transform* Tf(const engine::Handle<engine::GameObject>& object) {
  return object.IsAlive() ? &object->GetTransform() : nullptr;
}

inline engine::GameObject* Obj(engine::Transform* transform) {
  return transform != nullptr ? &transform->GetGameObject() : nullptr;
}

}  // namespace WeaponParts
