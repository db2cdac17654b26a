#pragma once

// Reward kinds of an achievement (`AchievementUIController.AchievementReward`).
enum class AchievementReward : int {
  Gold = 0,
  Ruby = 1,
  NormalChest = 2,
  RareChest = 3,
  HeroChest = 4,
  LegendChest = 5,
  Skin = 6,
};
