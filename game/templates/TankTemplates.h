#pragma once

namespace engine {
class TemplateRegistry;
}

// The seven tank templates and the observer's ("Prefabs/Tank/DestroyerTank" ...
// "Prefabs/Tank/ObserverTank"). Each is one networked object tagged "Player":
//   root: view, body, box collider, TankController, TankMotor, TankModelController, the kind's
//         weapon (none on the observer), colour, sound and skin parts; its transform is observed;
//   "Tank/Body": the hull renderer with "LeftMoveEffectAnchor" and "RightMoveEffectAnchor";
//   "Tank/Turret": the turret (observed transform) with "Barrel" and "AttackArea", the fan-shaped
//         trigger of the primary weapon;
//   "Sounds/...": the tank's sound sources; "GoldRushEffect": the gold-rush particles.
class TankTemplates {
 public:
  static void Register(engine::TemplateRegistry& templates);
};
