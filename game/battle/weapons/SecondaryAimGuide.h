#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The skill's aim guide on the ground under the turret: hidden until the skill pad is dragged,
// then turned level toward the aim point.
class SecondaryAimGuide {
 public:
  // Made under the turret anchor, just above the tank's ground level, hidden.
  void Spawn(std::string_view prefab, engine::Transform& anchor, float groundY);
  engine::GameObject* Get() const { return _guide.Get(); }
  void SetOn(bool isOn);
  // Shows the guide and turns it level toward `pos`.
  void PointAt(const engine::Vector3& pos);

 private:
  static constexpr float kHeight = 0.3f;  // world units above the tank's ground level
  engine::Handle<engine::GameObject> _guide;
};
