#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/match/StageController.h"
#include "platform/room/client/RoomCallbacks.h"
#include "platform/room/client/RoomLogLevel.h"
#include "platform/room/client/RoomPlayer.h"

class PlayerCharacterController;
namespace platform::room {
class RoomClient;
}

// Carries the player from the lobby into a match room and back. One object of the run: placed in
// the title scene, it keeps itself across scene loads, and a copy that comes with a reloaded title
// scene removes itself. It connects (offline for the tutorial and the practice arena), joins or
// creates a room of the mode, takes a free-for-all slot, lets the master load the stage scene,
// creates the local player character when a stage scene has loaded and keeps the table from actor
// number to player character.
class PhotonMatchingManager : public engine::Component, public platform::room::RoomCallbacks {
 public:
  static inline engine::WorldLocal<engine::Handle<PhotonMatchingManager>> _instance;

  explicit PhotonMatchingManager(
      platform::room::RoomLogLevel loglevel = platform::room::RoomLogLevel::Informational)
      : _loglevel(loglevel) {}

  // Starts a match in `gameMode`: resets the run's match state, then connects (the tutorial and
  // practice run offline, where the room and the stage scene follow at once). Reports no failure.
  void Connect(StageController::GameMode gameMode);

  StageController::GameMode GetSelectedMode() const { return _selectedMode; }

  // Registers the character of the room player `playerNumber`; a number already stored keeps its
  // first character ("Already Added"). The local player's number also makes it the own character.
  void AddPlayerCharacter(int playerNumber, PlayerCharacterController* character);
  // Forgets a destroyed character.
  void RemovePlayerCharacter(PlayerCharacterController* character);
  PlayerCharacterController* GetPlayerCharacter(int playerNumber) const;
  PlayerCharacterController* GetMyPlayerCharacter() const;
  // A room player's "team": the free-for-all slot 1 to 8, or 1 red / 2 blue; 0 for none or a value
  // out of range.
  static uint8_t GetTeam(const platform::room::RoomPlayer& player);

  // The stage scene the master client loads for a mode; empty when the mode has none.
  static std::string StageScene(StageController::GameMode gameMode);

  void OnConnectedToMaster() override;
  void OnJoinRandomFailed(platform::room::protocol::ErrorCode code, const std::string& message) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(platform::room::protocol::ErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnDisconnected(platform::room::DisconnectCause cause) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Zeroes the counters of the match that begins, unless the player is moving rooms.
  static void ResetMatchCounters();
  void OnSceneLoaded(const std::string& scene);
  void ConnectOnline(platform::room::RoomClient& room);
  // The app's version immediately followed by the server type's name: other builds never meet.
  static std::string AppVersionText();
  // The lowest free-for-all slot no member holds.
  static uint8_t FreeSlot(const std::vector<platform::room::RoomPlayer>& players);

  platform::room::RoomLogLevel _loglevel;  // set on the scene object
  StageController::GameMode _selectedMode = StageController::GameMode::Tutorial;
  int _sceneListener = 0;
  std::map<int, engine::Handle<PlayerCharacterController>> _playerCharacterDict;
  engine::Handle<PlayerCharacterController> _myPlayerCharacter;
};
