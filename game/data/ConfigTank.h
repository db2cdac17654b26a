/*
 * Record of one tank type's price, health, speeds, and attack and skill values, all zero or empty
 * until the constructor reads them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One tank type; `tank_idx` is the one-based TankType.
class ConfigTank : public WebProtocolModel {
 public:
  explicit ConfigTank(const Json& object);

  int32_t tank_idx = 0;
  std::string name;
  int32_t price_ruby = 0;
  int32_t hp = 0;
  float move_speed = 0;
  float move_speed2 = 0;  // speed while attacking
  int32_t attack_bullet_count = 0;
  float attack_speed = 0;
  float attack_reload_duration = 0;
  int32_t attack_damage = 0;
  int32_t attack_angle = 0;
  float attack_range = 0;
  int32_t skill_bullet_count = 0;
  float skill_speed = 0;
  float skill_reload_duration = 0;
  // A float, unlike attack_damage, so it can hold a fraction such as 0.5.
  float skill_damage = 0;
  int32_t skill_angle = 0;
  float skill_range = 0;
  float skill_duration = 0;
};
