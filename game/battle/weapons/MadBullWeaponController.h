#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Hammer tank's weapon: its primary shot hits what the attack area collected.
class MadBullWeaponController final : public FanWeaponController {};
