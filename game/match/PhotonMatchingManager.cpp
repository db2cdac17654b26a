/*
 * Takes a match from the chosen mode to a spawned character, mostly inside callbacks. Connect
 * stores the mode and goes offline or online; online, a random join is tried, and its failure
 * creates a room with the same mode property. Joining takes a slot and lets the master client load
 * the stage scene, whose loaded event creates the local character. Characters then register under
 * their actor numbers until they are removed or the connection ends. The callbacks read the stored
 * mode, so it has to be set before any call that connects.
 */
#include "game/match/PhotonMatchingManager.h"

#include <algorithm>
#include <optional>

#include "game/battle/tank/PlayerCharacterController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/shell/LoadingUIController.h"
#include "game/app/shell/PopupUIController.h"
#include "game/data/GameData.h"
#include "game/data/GameText.h"
#include "game/net/NetSettings.h"
#include "game/net/ServerManager.h"
#include "platform/room/client/RoomClient.h"
#include "platform/settings/ServerType.h"

namespace {

// Bounds the room's player count and the team values GetTeam accepts; the slot list in FreeSlot
// spells out the same 1 to 8.
constexpr int kRoomSize = 8;
constexpr const char* kModeKey = "mode";
constexpr const char* kTeamKey = "team";
constexpr const char* kPlayerTemplate = "Prefabs/Player";

// Both the random join's filter and a new room's properties come from here, so key, value and
// integer type agree between the client that creates a room and the one that looks for it.
platform::room::protocol::Properties ModeProperty(StageController::GameMode mode) {
  return {{kModeKey, static_cast<int32_t>(mode)}};
}

}  // namespace

void PhotonMatchingManager::Awake() {
  // A second copy leaves before it registers anything, so the surviving instance stays the only
  // one with a callback target and a scene listener.
  if (_instance->IsAlive() && _instance->Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance = engine::Handle<PhotonMatchingManager>(this);
  engine::DontDestroyOnLoad(&GetGameObject());
  platform::room::RoomClient& room = GetWorld().Service<platform::room::RoomClient>();
  room.SetLogLevel(_loglevel);
  room.SetAutomaticallySyncScene(true);
  room.AddCallbackTarget(this);
  // The listener holds a handle instead of this, so a call that comes after the object is gone
  // finds null and does nothing.
  engine::Handle<PhotonMatchingManager> self(this);
  _sceneListener = GetWorld().Scenes().AddLoadedListener([self](const std::string& scene) {
    if (PhotonMatchingManager* matching = self.Get()) matching->OnSceneLoaded(scene);
  });
}

void PhotonMatchingManager::OnDestroy() {
  // A copy that Awake turned away registered nothing and must not clear the survivor's instance or
  // listeners.
  if (_instance->Get() != this) return;
  _instance->Reset();
  GetWorld().Service<platform::room::RoomClient>().RemoveCallbackTarget(this);
  GetWorld().Scenes().RemoveLoadedListener(_sceneListener);
}

void PhotonMatchingManager::Connect(StageController::GameMode gameMode) {
  // Stored before the switch because going offline can lead straight to OnJoinedRoom, which picks
  // the stage scene by this mode.
  _selectedMode = gameMode;
  GameData::_isCrownBattlePlaying = false;
  // A player moving between rooms keeps the counters, so kills and damage from before the move
  // still count.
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
      ConnectOnline(room);
      break;
    case StageController::GameMode::OccupationMatch:
    case StageController::GameMode::CaptureTheFlag:
      break;
  }
}

// An offline tutorial or practice left the client in offline mode: leave it first.
void PhotonMatchingManager::ConnectOnline(platform::room::RoomClient& room) {
  if (room.OfflineMode()) room.SetOfflineMode(false);
  // With a connection already up there is no OnConnectedToMaster to wait for, so the nickname and
  // the join happen here, in the same order as there.
  if (room.IsConnected()) {
    room.SetNickName(GameData::_nickName);
    room.JoinRandomRoom(ModeProperty(_selectedMode));
    return;
  }
  const platform::settings::DeploymentSettings* settings = NetSettings::Get();
  if (settings == nullptr) {
    engine::Log::Warning("match", "no deployment settings: cannot reach the room service");
    return;
  }
  room.ConnectUsingSettings(*settings, AppVersionText());
}

std::string PhotonMatchingManager::AppVersionText() {
  const int serverType = static_cast<int>(ServerManager::GetSharedInstance()->GetServerType());
  return engine::Application::Version() + std::string(platform::settings::ServerTypeName(serverType));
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

// Every failure code is answered by creating a room, not just the one for no match found.
void PhotonMatchingManager::OnJoinRandomFailed(platform::room::protocol::ErrorCode code,
                                               const std::string& message) {
  engine::Log::Info("match", "no room to join (" + std::to_string(static_cast<int>(code)) + " " + message +
                                 "); creating one");
  platform::room::RoomOptions options;
  options.maxPlayers = kRoomSize;
  options.properties = ModeProperty(_selectedMode);
  // Names the mode among the lobby properties, since it is the key that JoinRandomRoom filters by.
  options.lobbyProperties = {kModeKey};
  GetWorld().Service<platform::room::RoomClient>().CreateRoom("", options);
}

void PhotonMatchingManager::OnCreatedRoom() {
  engine::Log::Info("match", "room created");
}

// The matching attempt ends here without a retry: the loading screen is taken down and a popup
// tells the player. Either UI may be absent, hence the two checks.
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
  // Only online free-for-all uses slots; the offline modes join without a team property, which
  // GetTeam reads as 0.
  if (_selectedMode == StageController::GameMode::FreeForAll && !room.OfflineMode()) {
    room.SetLocalPlayerProperties({{kTeamKey, FreeSlot(room.PlayerList())}});
  }
  const std::string stage = StageScene(_selectedMode);
  // Members other than the master load nothing themselves; they rely on the scene sync switched on
  // in Awake.
  if (room.IsMasterClient() && !stage.empty()) room.LoadLevel(stage);
}

void PhotonMatchingManager::OnDisconnected(platform::room::DisconnectCause /*cause*/) {
  engine::World& world = GetWorld();
  // Actor numbers start again in the next room.
  _playerCharacterDict.clear();
  _myPlayerCharacter.Reset();
  world.Scenes().LoadScene(GameText::_sceneName[2]);
  // Gives up the old slot so it is not carried into the next room: 0 matches none of the slots in
  // FreeSlot. The uint8_t keeps the type GetTeam asks for.
  world.Service<platform::room::RoomClient>().SetLocalPlayerProperties({{kTeamKey, uint8_t{0}}});
}

// Strikes each member's team from the ascending list and returns the first one left: with 1, 2 and
// 4 held, 3, 5, 6, 7 and 8 remain and the result is 3. A member with team 0, or with a slot
// already struck, removes nothing. With all eight held the result is 0.
uint8_t PhotonMatchingManager::FreeSlot(const std::vector<platform::room::RoomPlayer>& players) {
  std::vector<uint8_t> slots{1, 2, 3, 4, 5, 6, 7, 8};
  for (const platform::room::RoomPlayer& player : players) {
    auto taken = std::find(slots.begin(), slots.end(), GetTeam(player));
    if (taken != slots.end()) slots.erase(taken);
  }
  return slots.empty() ? uint8_t{0} : slots.front();
}

uint8_t PhotonMatchingManager::GetTeam(const platform::room::RoomPlayer& player) {
  const std::optional<uint8_t> team = player.PropertyAs<uint8_t>(kTeamKey);
  // A missing property and a value such as 9 both become 0, so callers never see more than
  // kRoomSize.
  return team && *team <= kRoomSize ? *team : uint8_t{0};
}

void PhotonMatchingManager::OnSceneLoaded(const std::string& scene) {
  // These are the indices StageScene returns for free-for-all and for tutorial and practice; a
  // change there has to be made here too, or no character is created. Other scenes, such as the
  // one loaded after a disconnect, are passed over.
  if (scene != GameText::_sceneName[3] && scene != GameText::_sceneName[1]) return;
  GetWorld().Service<platform::room::RoomClient>().Instantiate(kPlayerTemplate, {},
                                                               engine::Quaternion::Identity(), 0);
}

void PhotonMatchingManager::AddPlayerCharacter(int playerNumber, PlayerCharacterController* character) {
  // Three cases follow: a new number is stored, a number with a living character keeps it, and a
  // number whose handle has gone dead takes the new character.
  auto [entry, added] = _playerCharacterDict.try_emplace(playerNumber, character);
  if (!added && entry->second.Get() != nullptr) {
    engine::Log::Info("match", "Already Added");
  } else if (!added) {
    entry->second = character;
  }
  if (playerNumber == GetWorld().Service<platform::room::RoomClient>().LocalActorNumber()) {
    _myPlayerCharacter = character;
  }
}

void PhotonMatchingManager::RemovePlayerCharacter(PlayerCharacterController* character) {
  const engine::Handle<PlayerCharacterController> gone(character);
  // Matches by character and not by number, so removing an old character leaves a successor stored
  // under the same number in place.
  std::erase_if(_playerCharacterDict, [&](const auto& entry) { return entry.second == gone; });
}

// Null means either an unknown number or a character that no longer exists, so callers must check
// on each use.
PlayerCharacterController* PhotonMatchingManager::GetPlayerCharacter(int playerNumber) const {
  auto found = _playerCharacterDict.find(playerNumber);
  return found != _playerCharacterDict.end() ? found->second.Get() : nullptr;
}

PlayerCharacterController* PhotonMatchingManager::GetMyPlayerCharacter() const {
  return _myPlayerCharacter.Get();
}
