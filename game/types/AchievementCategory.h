#pragma once

// Achievement tabs (`AchievementUIController.AchievementCategory`); the value indexes the tab button.
enum class AchievementCategory : int {
  Daily = 0,
  Common = 1,
  Play = 2,
  Battle = 3,
  Collecting = 4,
};
