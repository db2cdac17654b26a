#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine
class TankWeaponController;

// The weapon kinds' networked projectiles ("Prefabs/Bullet/...") and the parts a kind needs on its
// tank template beyond the shared tank tree (aim guides, shells, the Mammoth's shield, launch tubes).
class WeaponTemplates {
 public:
  static void Register(engine::TemplateRegistry& templates);
  // Called by the tank templates once the weapon and the turret with its barrel exist.
  static void Furnish(engine::GameObject& root, TankWeaponController& weapon, engine::GameObject& turret,
                      engine::GameObject& barrel);
};
