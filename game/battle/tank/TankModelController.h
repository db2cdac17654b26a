#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class CaterpillarAnimator;
class GameObject;
class Transform;
}  // namespace engine

// The turret, its anchor and barrel, the stored turret direction and the two track animators of
// a tank model.
class TankModelController : public engine::Component {
 public:
  // Template parts; either track animator may be missing.
  struct Parts {
    engine::GameObject* turret = nullptr;
    engine::GameObject* turretAnchor = nullptr;
    engine::GameObject* barrel = nullptr;
    engine::CaterpillarAnimator* leftCaterpillar = nullptr;
    engine::CaterpillarAnimator* rightCaterpillar = nullptr;
  };
  void SetParts(const Parts& parts);

  // The zero vector keeps the stored direction (a released aim stick).
  void SetTurretDirection(const engine::Vector3& dir);
  const engine::Vector3& GetTurretDirection() const { return _turretDir; }
  void SetTurretForward();
  // The turret, anchor and barrel transforms; this object's own when the template set none.
  engine::Transform* GetTurretAnchor() const;
  engine::Transform* GetTurretTransform() const;
  engine::Transform* GetBarrelTransform() const;
  void SetCaterpillarSpeed(float speed);

 protected:
  void Start() override;

 private:
  engine::Transform* TransformOr(const engine::Handle<engine::GameObject>& part) const;

  engine::Handle<engine::GameObject> _turretTransform;
  engine::Handle<engine::GameObject> _turretAnchor;
  engine::Handle<engine::GameObject> _barrelTransform;
  engine::Handle<engine::CaterpillarAnimator> _leftCaterpillar;
  engine::Handle<engine::CaterpillarAnimator> _rightCaterpillar;
  engine::Vector3 _turretDir = engine::Vector3::Forward();
};
