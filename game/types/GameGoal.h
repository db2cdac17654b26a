#pragma once

// Goals a stage hands to the battle HUD (`StageController.GameGoal`).
enum class GameGoal : int {
  EliminateAllEnemy = 0,
  OccupationBaseA = 1,
  OccupationBaseB = 2,
  Wait = 3,
};
