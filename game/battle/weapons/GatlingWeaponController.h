#pragma once

#include "game/battle/weapons/FanWeaponController.h"

// The Gatling tank's weapon: its primary shot hits what the attack area collected.
class GatlingWeaponController final : public FanWeaponController {};
