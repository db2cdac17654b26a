#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "game/types/TankType.h"

namespace platform::room {
class RoomClient;
}
class CameraController;
class GameHudController;
class JoypadUIController;
class PhotonMatchingManager;
class PlayerCharacterController;
class TankController;

namespace testkit::match {

// One game client of a match test: its own simulated world with its room client, the game's
// templates, the test arena's scenes and a matching manager that survives scene loads. Game code
// runs with this world current (In), as it would in its own process.
class MatchClient {
 public:
  MatchClient(std::string nickname, TankType tankType);

  const std::string& NickName() const { return _nickname; }
  TankType GetChosenTankType() const { return _tankType; }
  engine::World& World() { return _world; }
  platform::room::RoomClient& Room() { return *_room; }
  template <typename F>
  decltype(auto) In(F&& f) {
    engine::World::CurrentScope scope(_world);
    return f();
  }
  void Frame() { _world.RunFrame(); }

  PhotonMatchingManager* Matching() const;
  // This client's own character and tank; null before they exist.
  PlayerCharacterController* MyCharacter();
  TankController* MyTank();
  // This client's copy of another client's tank (found by the tank's view id); null when none.
  TankController* CopyOf(const TankController* tank);
  PlayerCharacterController* CharacterOf(int actorNumber);
  int ActorNumber();
  bool InMatch();
  GameHudController* Hud();
  JoypadUIController* Joypad();
  CameraController* Camera();

  // ---- the touch controls' input, as the pads give it
  void Drive(std::optional<engine::Vector3> direction);
  void Aim(std::optional<engine::Vector3> direction);
  void AimSkill(const engine::Vector3& stick);
  void ReleaseSkill(bool inCancelRing = false);
  void PressPublicSkill();

 private:
  std::string _nickname;
  TankType _tankType;
  engine::World _world{engine::RunMode::Simulated};
  platform::room::RoomClient* _room = nullptr;
};

}  // namespace testkit::match
