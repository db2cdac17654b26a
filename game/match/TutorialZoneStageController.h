#pragma once

#include "game/match/StageController.h"

// The stage of the battle tutorial: it runs the tutorial's phases. So far it keeps the current phase
// (its phase scripts come with the tutorial) and hands out its start points.
class TutorialZoneStageController : public StageController {
 public:
  TutorialZoneStageController() : StageController(GameMode::Tutorial) {}

  // Stores the phase; the phase's script starts with it.
  void SetTutorialPhase(int phase) { _tutorialPhase = phase; }
  int GetTutorialPhase() const { return _tutorialPhase; }

  // The second red start point while the tutorial has not been played, the first afterwards.
  engine::Transform* GetStartPoint(uint8_t team) override;

  int _tutorialPhase = 0;
};
