#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine
class TankWeaponController;

// What the Tesla, Hammer and Hook weapons need beyond the shared tank tree: the Tesla's bolt slots,
// idle crackle and stun shot ("Prefabs/Bullet/TeslaSecondaryBullet"), the Hammer's ram head (a
// trigger that starts disabled) with its boost anchors, and the Hook's head (a trigger that starts
// disabled), chain and pull anchor.
class CloseWeaponTemplates {
 public:
  static void Register(engine::TemplateRegistry& templates);
  // True when the weapon is one of these kinds (then furnished).
  static bool Furnish(engine::GameObject& root, TankWeaponController& weapon, engine::GameObject& turret,
                      engine::GameObject& barrel);
};
