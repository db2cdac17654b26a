#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/types/GameMode.h"

// The stage singleton of a match scene. For now it only names the scene's game mode; the start
// points, bush zones and mode controllers join it with the stages.
class StageController : public engine::Component {
 public:
  using GameMode = ::GameMode;

  static inline engine::Handle<StageController> _instance;

  explicit StageController(GameMode gameMode = GameMode::Tutorial) : _gameMode(gameMode) {}

  GameMode GetGameMode() const { return _gameMode; }

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  GameMode _gameMode;  // set on the scene
};
