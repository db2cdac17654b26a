#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/match/StageController.h"
#include "platform/room/client/RoomCallbacks.h"
#include "platform/room/client/RoomLogLevel.h"

// Carries the player from the lobby into a match room and back. One object of the run: placed in
// the title scene, it keeps itself across scene loads, and a copy that comes with a reloaded title
// scene removes itself. So far it runs the offline road of the tutorial and the practice arena;
// online matchmaking, the slots and the player characters join it with the matches.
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

  platform::room::RoomLogLevel _loglevel;  // set on the scene object
  StageController::GameMode _selectedMode = StageController::GameMode::Tutorial;
};
