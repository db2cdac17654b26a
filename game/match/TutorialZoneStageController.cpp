/*
 * Picks the tutorial's start point from the red list by the stored tutorial step.
 */
#include "game/match/TutorialZoneStageController.h"

#include "game/data/GameData.h"

engine::Transform* TutorialZoneStageController::GetStartPoint(uint8_t /*team*/) {
  const std::vector<engine::Transform*> points = RedStartPoints();
  const size_t index = GameData::_tutorialStep == 0 ? 1 : 0;
  // With a single point, step 0 asks for index 1 and falls back to the first.
  if (index < points.size()) return points[index];
  return points.empty() ? nullptr : points.front();
}
