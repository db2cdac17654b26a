#pragma once

// Game modes of a stage (`StageController.GameMode`); the value is the room property "mode".
enum class GameMode : int {
  Tutorial = 0,
  Practice = 1,
  FreeForAll = 2,
  OccupationMatch = 3,
  CaptureTheFlag = 4,
};
