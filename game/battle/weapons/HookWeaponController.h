#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Hook tank's weapon: its primary shot hits what the attack area collected.
class HookWeaponController final : public FanWeaponController {};
