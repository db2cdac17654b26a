#pragma once

#include <string>
#include <vector>

#include "game/data/TankSkin.h"

// The configured values of one tank type.
class TankStat {
 public:
  void AddSkinInfo(int skinIndex, const std::string& name, int rubyPrice, int goldPrice);

  int _rubyPrice = 0;
  // Fixed ratings on a scale of 10, shown as bars in the tank menu.
  int _attackRating = 0;
  int _healthRating = 0;
  int _speedRating = 0;
  float _maxHp = 0;
  float _primaryDamage = 0;
  int _bulletCount = 0;  // shots per magazine of the primary weapon
  float _primaryAttackSpeed = 0;
  int _primaryAttackAngle = 0;  // degrees
  float _primaryAttackRange = 0;
  float _primaryReloadTime = 0;  // seconds
  float _moveSpeed = 0;
  float _attackMoveSpeed = 0;  // while attacking
  float _skillDamage = 0;
  float _skillRange = 0;
  float _skillVelocity = 0;
  float _skillReloadTime = 0;                 // seconds
  float _skillDuration = 0;                   // seconds
  std::vector<TankSkin> _tankSkinConfigList;  // in the configuration's order
};
