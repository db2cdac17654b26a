#pragma once

#include "game/types/PublicSkillGrade.h"

// The configured values of one public skill: each starts at its level-1 value and grows by its
// level-up point per level above 1.
class PublicSkillStat {
 public:
  // 0 at level 0 (the skill is not owned).
  float GetCoolTime(int level) const { return AtLevel(_coolTime, _coolTimeLevelUpPoint, level); }
  float GetStat(int level) const { return AtLevel(_stat, _statLevelUpPoint, level); }
  float GetDuration(int level) const { return AtLevel(_duration, _durationLevelUpPoint, level); }
  float GetRange(int level) const { return AtLevel(_range, _rangeLevelUpPoint, level); }

  float _coolTime = 0;  // seconds
  // Power-up: a multiplier (1.2 for 20 %); heal and hp: a fraction; damage: the amount.
  float _stat = 0;
  float _duration = 0;  // seconds
  float _statLevelUpPoint = 0;
  float _durationLevelUpPoint = 0;
  float _coolTimeLevelUpPoint = 0;
  float _range = 0;
  float _rangeLevelUpPoint = 0;
  PublicSkillGrade _grade = PublicSkillGrade::Normal;

 private:
  static float AtLevel(float base, float perLevel, int level) {
    return level == 0 ? 0.0f : base + static_cast<float>(level - 1) * perLevel;
  }
};
