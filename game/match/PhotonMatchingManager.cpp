#include "game/match/PhotonMatchingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"
#include "platform/room/client/RoomClient.h"

namespace {

constexpr int kRoomSize = 8;
constexpr const char* kModeKey = "mode";
constexpr const char* kTeamKey = "team";

platform::room::protocol::Properties ModeProperty(StageController::GameMode mode) {
  return {{kModeKey, static_cast<int32_t>(mode)}};
}

}  // namespace

void PhotonMatchingManager::Awake() {
  if (_instance->IsAlive() && _instance->Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&GetGameObject());
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  room.SetLogLevel(_loglevel);
  room.SetAutomaticallySyncScene(true);
  room.AddCallbackTarget(this);
}

void PhotonMatchingManager::OnDestroy() {
  if (_instance->Get() != this) return;
  _instance->Reset();
  GetWorld().Service<platform::room::RoomClient>().RemoveCallbackTarget(this);
}

void PhotonMatchingManager::Connect(StageController::GameMode gameMode) {
  _selectedMode = gameMode;
  GameData::_isCrownBattlePlaying = false;
  if (!GameData::_isTransferRoom) ResetMatchCounters();
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  switch (gameMode) {
    case StageController::GameMode::Tutorial:
      GameData::SetSelectedTankType(TankType::Destroyer);
      GameData::_practiceTankType = TankType::Destroyer;
      GameData::_practiceTankSkinIndex = 0;
      room.SetOfflineMode(true);
      break;
    case StageController::GameMode::Practice:
      room.SetOfflineMode(true);
      break;
    case StageController::GameMode::FreeForAll:
      engine::Log::Warning("match", "free-for-all matchmaking is not available in this build");
      break;
    case StageController::GameMode::OccupationMatch:
    case StageController::GameMode::CaptureTheFlag:
      break;
  }
}

void PhotonMatchingManager::ResetMatchCounters() {
  GameData::_currentGameBigCrownCount = 0;
  GameData::_currentGameKillCount = 0;
  GameData::_currentGameTotalDamage = 0;
  GameData::_currentGameTotalEarnedDamage = 0;
  GameData::_currentGameSurvivalTime = 0;
  GameData::_currentGameShieldDamage = 0;
  GameData::_currentGameEarnedCrownCount = 0;
  GameData::_currentKillChainCount = 0;
  GameData::_currentGameGoldCount = 0;
  GameData::_currentGameGoldRushCount = 0;
  GameData::_currentGameWoodBoxDestroyCount = 0;
  GameData::_currentGameWoodDestroyCount = 0;
  GameData::_currentGameRoadLampDestroyCount = 0;
  GameData::_eliminateTankList->clear();
}

std::string PhotonMatchingManager::StageScene(StageController::GameMode gameMode) {
  switch (gameMode) {
    case StageController::GameMode::Tutorial:
    case StageController::GameMode::Practice:
      return GameText::_sceneName[1];
    case StageController::GameMode::FreeForAll:
      return GameText::_sceneName[3];
    case StageController::GameMode::OccupationMatch:
      return "OccupationMatchScene";
    case StageController::GameMode::CaptureTheFlag:
      break;
  }
  return {};
}

void PhotonMatchingManager::OnConnectedToMaster() {
  engine::Log::Info("match", "connected to the room service");
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  // Named before the join, so the room never sees this player without a nickname.
  room.SetNickName(GameData::_nickName);
  room.JoinRandomRoom(ModeProperty(_selectedMode));
}

void PhotonMatchingManager::OnJoinRandomFailed(platform::room::protocol::ErrorCode code,
                                               const std::string& message) {
  engine::Log::Info("match", "no room to join (" + std::to_string(static_cast<int>(code)) + " " + message +
                                 "); creating one");
  platform::room::RoomOptions options;
  options.maxPlayers = kRoomSize;
  options.properties = ModeProperty(_selectedMode);
  options.lobbyProperties = {kModeKey};
  GetWorld().Service<platform::room::RoomClient>().CreateRoom("", options);
}

void PhotonMatchingManager::OnCreatedRoom() {
  engine::Log::Info("match", "room created");
}

void PhotonMatchingManager::OnCreateRoomFailed(platform::room::protocol::ErrorCode code,
                                               const std::string& message) {
  engine::Log::Info("match",
                    "room creation failed (" + std::to_string(static_cast<int>(code)) + " " + message + ")");
  if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnOffLoadingUI(false);
  if (PopupUIController::_instance) {
    PopupUIController::_instance->SetOnPopupWithLocal("Pop_Game_Title", "Pop_Game_Text", "Button_Ok",
                                                      nullptr);
  }
}

void PhotonMatchingManager::OnJoinedRoom() {
  engine::Log::Info("match", "joined a room");
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  const std::string stage = StageScene(_selectedMode);
  if (room.IsMasterClient() && !stage.empty()) room.LoadLevel(stage);
}

void PhotonMatchingManager::OnDisconnected(platform::room::DisconnectCause /*cause*/) {
  engine::World& world = GetWorld();
  world.Scenes().LoadScene(GameText::_sceneName[2]);
  world.Service<platform::room::RoomClient>().SetLocalPlayerProperties({{kTeamKey, uint8_t{0}}});
}
