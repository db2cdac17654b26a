#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Missile tank's weapon: its primary shot hits what the attack area collected.
class MissileWeaponController final : public FanWeaponController {};
