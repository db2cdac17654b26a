#pragma once

// States of a tank (`TankController.TankState`).
enum class TankState : int {
  Normal = 0,
  Stun = 1,
  Sticked = 2,     // dragged by a hook
  Channeling = 3,  // a skill weapon is running
  Dash = 4,        // the Hammer skill charge
  Destroyed = 5,
};
