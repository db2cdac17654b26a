#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Destroyer tank's weapon: its primary shot hits what the attack area collected.
class DestroyerWeaponController final : public FanWeaponController {};
