#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/types/GameGoal.h"
#include "game/types/GameMode.h"
#include "platform/room/client/NetworkBehaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BushZoneController;

// The stage singleton of a match scene: its game mode, the red and blue start points and the
// bushes. Mode controllers derive from it and hand out start points; the base hands out none.
class StageController : public platform::room::NetworkBehaviour {
 public:
  using GameMode = ::GameMode;
  using GameGoal = ::GameGoal;

  static constexpr const char* kRedStartIndexKey = "RedTeamStartPointIndex";
  static constexpr const char* kBlueStartIndexKey = "BlueTeamStartPointIndex";

  static inline engine::WorldLocal<StageController*> _instance = nullptr;

  explicit StageController(GameMode gameMode = GameMode::Tutorial) : _gameMode(gameMode) {}

  GameMode GetGameMode() const { return _gameMode; }
  // Set on the scene.
  void SetStartPoints(std::vector<engine::GameObject*> red, std::vector<engine::GameObject*> blue);
  void SetBushZones(std::vector<BushZoneController*> bushZones);
  std::vector<BushZoneController*> GetBushZoneArr() const;

  // Where the tank of a room player with this "team" value starts; null when the stage has none.
  virtual engine::Transform* GetStartPoint(uint8_t team);

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::vector<engine::Transform*> RedStartPoints() const;
  std::vector<engine::Transform*> BlueStartPoints() const;

 private:
  static std::vector<engine::Transform*> Live(const std::vector<engine::Handle<engine::GameObject>>& points);

  std::vector<engine::Handle<engine::GameObject>> _redTeamStartPoint;
  std::vector<engine::Handle<engine::GameObject>> _blueTeamStartPoint;
  std::vector<engine::Handle<BushZoneController>> _bushZone;
  GameMode _gameMode;  // set on the scene
};
