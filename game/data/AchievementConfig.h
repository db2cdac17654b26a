/*
 * Plain holder for one achievement's category, kind key, goal and reward, filled once by its
 * constructor.
 */
#pragma once

#include <string>
#include <utility>

#include "game/types/AchievementCategory.h"
#include "game/types/AchievementReward.h"

// One configured achievement.
class AchievementConfig {
 public:
  // The initializers follow the order of the fields, so the kind key, taken by value and moved in,
  // comes last.
  AchievementConfig(AchievementCategory category, std::string achievementType, AchievementReward rewardType,
                    int requiredProgress, int rewardCount)
      : _category(category),
        _rewardType(rewardType),
        _requiredProgress(requiredProgress),
        _rewardCount(rewardCount),
        _type(std::move(achievementType)) {}

  AchievementCategory _category;
  AchievementReward _rewardType;
  int _requiredProgress;  // the goal
  int _rewardCount;
  std::string _type;  // the server's kind key
};
