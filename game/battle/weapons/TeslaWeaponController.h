#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Tesla tank's weapon: its primary shot hits what the attack area collected.
class TeslaWeaponController final : public FanWeaponController {};
