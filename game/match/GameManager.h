#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class Camera;
}
namespace platform::room {
class RoomPlayer;
}
class PlayerCharacterController;
class TankController;

// The match scene's registry of live tanks and its play view.
class GameManager : public engine::Component {
 public:
  static inline engine::WorldLocal<GameManager*> _instance = nullptr;

  explicit GameManager(engine::Camera* inGameCam = nullptr);

  void AddTank(TankController* tank);
  // Removes the first occurrence; nothing when absent.
  void RemoveTank(TankController* tank);
  // The list itself, in order of addition; walk a copy when a step may destroy a tank.
  const std::vector<engine::Handle<TankController>>& GetTankList() const { return _tankList; }
  // The first live tank whose network view belongs to `player`; null when none.
  TankController* GetTank(const platform::room::RoomPlayer& player) const;
  // Every player character in the scene, searched on each call.
  std::vector<PlayerCharacterController*> GetPlayerCharacter() const;
  void SetPlayMode();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Camera> _inGameCam;
  std::vector<engine::Handle<TankController>> _tankList;
};
