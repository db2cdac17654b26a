#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine
class TankWeaponController;

// What the Gatling and Missile weapons need beyond the shared tank tree: the Gatling's spinning gun
// and spent-shell anchor with its sticky mine ("Prefabs/Bullet/GatlingSecondaryBullet"), and the
// Missile's launch tubes with its missile ("Prefabs/Bullet/MissileBullet").
class RangedWeaponTemplates {
 public:
  static void Register(engine::TemplateRegistry& templates);
  // Furnishes a weapon of these kinds; other kinds are left alone.
  static void Furnish(TankWeaponController& weapon, engine::GameObject& turret, engine::GameObject& barrel);
};
