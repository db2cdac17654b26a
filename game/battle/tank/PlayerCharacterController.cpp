/*
 * Runs one player's part in a battle: each copy registers with the matching manager, and the
 * owner's copy chooses a tank, creates it through the room and reacts to its destruction. Start
 * leads through ChooseTank and CreateNewTank to a delayed TankStandBy, which puts the parked tank
 * on a start point. A destroyed tank leads to crown drops, an elimination RPC to all players and
 * ProcessGameOver, which ends by leaving the room. Kills are counted on the attacker's client when
 * that RPC arrives, and the streamed state carries tank type, player state, kills and skin to the
 * other copies.
 */
#include "game/battle/tank/PlayerCharacterController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/tank/CameraController.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/data/Constants.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/FreeForAllStageController.h"
#include "game/match/GameManager.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/net/OAnalytics.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/JoypadUIController.h"
#include "game/ui/lobby/TransferPopupUIController.h"
#include "platform/json/Json.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "platform/room/client/RpcCall.h"

namespace {

constexpr const char* kTag = "player";
constexpr const char* kStandByMethod = "TankStandBy";
constexpr const char* kEliminatedRpc = "RpcSetOnEliminatedText";
constexpr int kCrownDropLimit = 5;
constexpr int kGoldFreeCrowns = 4;
constexpr engine::Vector3 kDropRise{0, 2, 0};

using platform::room::RoomPlayer;

// A range test on the enum values, so a new playable tank has to be placed between Destroyer and
// Hook to pass.
bool IsPlayableTank(TankType type) {
  return static_cast<int>(type) >= static_cast<int>(TankType::Destroyer) &&
         static_cast<int>(type) <= static_cast<int>(TankType::Hook);
}

// Without a stage the mode reads as FreeForAll, so a caller that needs the stage itself, such as
// DropCrowns, must still check for it.
StageController::GameMode StageMode() {
  StageController* stage = StageController::_instance;
  return stage != nullptr ? stage->GetGameMode() : StageController::GameMode::FreeForAll;
}

platform::room::RoomClient& Room() {
  return engine::World::Current().Service<platform::room::RoomClient>();
}

uint8_t LocalTeam() {
  return PhotonMatchingManager::GetTeam(Room().LocalPlayer());
}

const char* DocumentKind(TankType type) {
  switch (type) {
    case TankType::Destroyer:
      return "destroyer_stat";
    case TankType::Mammoth:
      return "mammoth_stat";
    case TankType::Gatling:
      return "gatling_stat";
    case TankType::Missile:
      return "missile_stat";
    case TankType::Tesla:
      return "tesla_stat";
    // This document name does not follow the enum name, so the strings cannot be built from the
    // enum.
    case TankType::Hammer:
      return "madbull_stat";
    default:
      return "none";
  }
}

}  // namespace

PlayerCharacterController::PlayerCharacterController() {
  RegisterRpc(kEliminatedRpc,
              [this](const platform::room::RpcCall& call, RoomPlayer attacker, RoomPlayer deadPlayer) {
                RpcSetOnEliminatedText(call, attacker, deadPlayer);
              });
  // CreateNewTank schedules and cancels the call by this same string, so the registered name and
  // the invoked name must stay equal.
  RegisterMethod(kStandByMethod, [this] { TankStandBy(); });
}

TankController* PlayerCharacterController::GetTankController() const {
  return _tankController.Get();
}

void PlayerCharacterController::Awake() {
  platform::room::NetworkView* view = GetNetworkView();
  if (PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get()) {
    // A character without a network view is registered under actor number 0.
    matching->AddPlayerCharacter(view != nullptr ? view->OwnerActorNumber() : 0, this);
  }
}

void PlayerCharacterController::OnDestroy() {
  if (PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get())
    matching->RemovePlayerCharacter(this);
}

void PlayerCharacterController::Start() {
  // Only the owner's copy sets up a tank; the copies on other clients learn the tank type and skin
  // through OnReadState.
  if (!IsMine()) return;
  SetGoalText();
  // Must run before CreateNewTank, which picks its template by _tankType.
  ChooseTank();
  CreateNewTank();
  StartCoroutine(CheckAlone(), "CheckAlone");
}

void PlayerCharacterController::SetGoalText() const {
  GameHudController* hud = GameHudController::_instance;
  if (hud == nullptr) return;
  const uint8_t team = LocalTeam();
  switch (StageMode()) {
    case StageController::GameMode::OccupationMatch:
      hud->SetGoalText(team == 1 ? GameGoal::Wait : GameGoal::OccupationBaseA, team);
      break;
    case StageController::GameMode::FreeForAll:
      hud->SetGoalText(GameGoal::EliminateAllEnemy, 1);
      break;
    default:
      break;
  }
}

void PlayerCharacterController::ChooseTank() {
  switch (StageMode()) {
    case StageController::GameMode::Tutorial:
      _tankType = TankType::Destroyer;
      _selectedSkinIndex = 0;
      break;
    case StageController::GameMode::Practice:
      _tankType = GameData::_practiceTankType;
      _selectedSkinIndex = GameData::_practiceTankSkinIndex;
      break;
    default:
      _tankType = GameData::GetSelectedTankType();
      _selectedSkinIndex = GameData::GetSelectedSkinListIndex(_tankType);
      break;
  }
  // Checked before the type is used as a template index. The skin goes back to 0 together with the
  // type, because a skin index belongs to the tank it was chosen for.
  if (!IsPlayableTank(_tankType)) {
    engine::Log::Warning(kTag, "tank type " + ToString(_tankType) + " cannot play; a Destroyer is used");
    _tankType = TankType::Destroyer;
    _selectedSkinIndex = 0;
  }
}

void PlayerCharacterController::CreateNewTank() {
  platform::room::RoomClient& room = Room();
  if (TankController* old = _tankController.Get()) room.Destroy(&old->GetGameObject());
  // Cleared before the new tank is made, so if the early return below is taken, a stand-by call
  // still pending from before finds no tank and does nothing.
  _tankController.Reset();
  if (StageController* stage = StageController::_instance) stage->GetStartPoint(LocalTeam());
  // An observer gets the Observer template while _tankType keeps the chosen tank, which is also
  // what OnWriteState sends.
  const int entry =
      GameData::_isObserverPlayer ? static_cast<int>(TankType::Observer) : static_cast<int>(_tankType);
  if (entry < 0 || entry >= static_cast<int>(Constants::_tankPrefabPath.size())) {
    engine::Log::Warning(kTag, "no tank template for " + ToString(_tankType));
    return;
  }
  // The tank first appears at kParkingPlace; TankStandBy moves it to a start point once
  // kStandByDelay has passed.
  engine::GameObject* tank =
      room.Instantiate(Constants::_tankPrefabPath[entry], kParkingPlace, engine::Quaternion::Identity(), 0);
  _tankController = tank != nullptr ? tank->GetComponent<TankController>() : nullptr;
  if (TankController* created = _tankController.Get()) {
    // The tank stores this callback and may outlive the character, so the lambda holds a handle
    // and does nothing once the character is gone.
    engine::Handle<PlayerCharacterController> self(this);
    created->SetTankDestroyCallback([self] {
      if (PlayerCharacterController* character = self.Get()) character->OnTankDestroyCallback();
    });
  }
  // Drops a stand-by left over from an earlier call, so the new tank waits the full delay and is
  // placed once.
  CancelInvoke(kStandByMethod);
  Invoke(kStandByMethod, kStandByDelay);
}

void PlayerCharacterController::TankStandBy() {
  TankController* tank = _tankController.Get();
  if (tank == nullptr) return;
  StageController* stage = StageController::_instance;
  engine::Transform* point = stage != nullptr ? stage->GetStartPoint(LocalTeam()) : nullptr;
  // Returning here also skips the turret, joypad, camera and spawn invincibility, so none of them
  // is set up for a tank that is still parked.
  if (point == nullptr) {
    engine::Log::Warning(kTag, "no start point; the tank stays parked");
    return;
  }
  engine::Transform& body = tank->GetTransform();
  body.SetPositionAndRotation(point->Position(), point->Rotation());
  // Forward is read after the body has been turned, so the turret lines up with the start point's
  // direction.
  if (TankModelController* model = tank->GetTankModel()) model->SetTurretDirection(body.Forward());
  if (JoypadUIController* joypad = JoypadUIController::_instance) joypad->SetTank(tank);
  if (CameraController* camera = CameraController::_instance->Get()) camera->SetTargetTransform(&body);
  tank->SetInvincible(kSpawnInvincibleTime);
}

void PlayerCharacterController::FixedUpdate() {
  // The survival time is one total in GameData, so only the local player's own character may add
  // to it; otherwise it would grow once per character.
  if (!IsMine()) return;
  const float step = GetWorld().GetTime().DeltaTime();
  GameData::_currentGameSurvivalTime += step;
  // CountKill sets the countdown to its full length on each kill, and the chain falls back to 0
  // when it runs out. The best chain reached stays in GameData::_currentKillChainCount.
  if (_killChainCount >= 1 && _currKillChainTime > 0) {
    _currKillChainTime -= step;
    if (_currKillChainTime <= 0) _killChainCount = 0;
  }
}

void PlayerCharacterController::OnTankDestroyCallback() {
  TankController* tank = _tankController.Get();
  if (tank == nullptr) return;
  if (StageMode() == StageController::GameMode::FreeForAll) DropCrowns();
  // With no last attacker nothing is announced, but the game-over routine below still starts.
  if (const RoomPlayer& attacker = tank->GetLastAttacker()) {
    // The local player is passed as the dead one because receivers accept the call only when its
    // sender and the named dead player are the same.
    GetNetworkView()->Rpc(kEliminatedRpc, platform::room::protocol::RpcTarget::All, attacker,
                          Room().LocalPlayer());
  }
  StartCoroutine(ProcessGameOver(), "ProcessGameOver");
}

void PlayerCharacterController::DropCrowns() const {
  // The inner cast turns the holder into a plain pointer that dynamic_cast can take. A missing
  // stage or one of another type gives null, and nothing is dropped.
  auto* stage =
      dynamic_cast<FreeForAllStageController*>(static_cast<StageController*>(StageController::_instance));
  TankController* tank = _tankController.Get();
  if (stage == nullptr || tank == nullptr) return;
  const int crowns = tank->GetCrownCount();
  const engine::Vector3 p = tank->GetTransform().Position() + kDropRise;
  // A tank drops one crown more than it held, up to 5, and gold for each crown beyond the fourth:
  // 0 crowns give 1 crown and no gold, 7 give min(8, 5) = 5 crowns and 7 - 4 = 3 gold. With fewer
  // than 5 crowns the gold loop does not run.
  for (int i = 0; i < std::min(crowns + 1, kCrownDropLimit); ++i) stage->PopCrown(p);
  for (int i = 0; i < crowns - kGoldFreeCrowns; ++i) stage->PopGold(p);
  stage->PopupHealingOrb(p);
}

// Sent to all by the destroyed tank's owner; anyone else's call is dropped.
void PlayerCharacterController::RpcSetOnEliminatedText(const platform::room::RpcCall& call,
                                                       const RoomPlayer& attacker,
                                                       const RoomPlayer& deadPlayer) {
  // Both tests must pass: the sender owns this character and names itself as the dead player, so a
  // client can report only its own elimination.
  if (!call.SentByOwner() || !(call.Sender() == deadPlayer)) {
    engine::Log::Warning(kTag, std::string(kEliminatedRpc) + " from player " +
                                   std::to_string(call.Sender().ActorNumber()) +
                                   " dropped: not the dead player's own");
    return;
  }
  // The RPC arrives on the dead player's character on every client. Only the attacker's client
  // counts the kill, and it does so on its own character, found through the matching manager.
  if (attacker.IsLocal()) {
    PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get();
    if (PlayerCharacterController* mine = matching != nullptr ? matching->GetMyPlayerCharacter() : nullptr) {
      mine->CountKill(deadPlayer);
    }
  }
  ShowKillMark(attacker, deadPlayer);
}

void PlayerCharacterController::CountKill(const RoomPlayer& deadPlayer) {
  ++_killCount;
  ++_killChainCount;
  _currKillChainTime = Constants::_killChainTime;
  GameManager* manager = GameManager::_instance;
  TankController* deadTank = manager != nullptr ? manager->GetTank(deadPlayer) : nullptr;
  if (deadTank != nullptr) {
    // The list is keyed by the enum value plus one, so a type with value 2 is searched and stored
    // under 3.
    const int tankIdx = static_cast<int>(deadTank->GetTankType()) + 1;
    std::vector<TankIdxCount>& list = GameData::_eliminateTankList;
    auto entry =
        std::find_if(list.begin(), list.end(), [&](const TankIdxCount& e) { return e.tank_idx == tankIdx; });
    if (entry != list.end()) {
      ++entry->count;
    } else {
      list.emplace_back(tankIdx, 1);
    }
  } else {
    engine::Log::Warning(kTag,
                         "the dead player's tank is not in the match; the kill counts without its type");
  }
  // Keeps the longest chain of the game: after chains of 3 and then 1 it still holds 3.
  GameData::_currentKillChainCount = std::max<int>(GameData::_currentKillChainCount, _killChainCount);
  ++GameData::_currentGameKillCount;
  if (GameHudController* hud = GameHudController::_instance)
    hud->PlayEliminatedText(deadPlayer.NickName(), _killChainCount);
}

void PlayerCharacterController::ShowKillMark(const RoomPlayer& attacker, const RoomPlayer& deadPlayer) {
  GameHudController* hud = GameHudController::_instance;
  if (hud == nullptr) return;
  // The side of the attacker decides both colours. If it is the local team, the dead player keeps
  // the enemy colour; if not, the attacker keeps it and the dead player is shown as own or team.
  // The local player gets _myHpColor in either role.
  const bool sameTeam = PhotonMatchingManager::GetTeam(attacker) == LocalTeam();
  engine::Color attackerColour = Constants::_enemyTeamColor;
  engine::Color deadColour = Constants::_enemyTeamColor;
  if (sameTeam) {
    attackerColour = attacker.IsLocal() ? Constants::_myHpColor : Constants::_myTeamColor;
  } else {
    deadColour = deadPlayer.IsLocal() ? Constants::_myHpColor : Constants::_myTeamColor;
  }
  hud->PlayKillMarkUI(attacker.NickName(), deadPlayer.NickName(), attackerColour, deadColour);
}

engine::Routine PlayerCharacterController::ProcessGameOver() {
  GameData::_isCrownBattlePlaying = true;
  if (GameHudController* hud = GameHudController::_instance) hud->SetOnGameOverUI();
  // Sent before the first wait because the crown count is read from the tank, and without a tank
  // it would be reported as 0.
  SendGameOverDocument();
  co_await engine::WaitForSeconds(kCameraToAttackerDelay);
  // Looked up after the wait and not before it, since the tank or the manager may disappear while
  // the routine is suspended.
  TankController* tank = _tankController.Get();
  GameManager* manager = GameManager::_instance;
  if (tank != nullptr && tank->GetLastAttacker() && manager != nullptr) {
    TankController* attackerTank = manager->GetTank(tank->GetLastAttacker());
    CameraController* camera = CameraController::_instance->Get();
    if (attackerTank != nullptr && camera != nullptr)
      camera->SetTargetTransform(&attackerTank->GetTransform());
  }
  co_await engine::WaitForSeconds(kDisconnectDelay);
  // Reached with or without an attacker to show, after kCameraToAttackerDelay and kDisconnectDelay
  // have passed one after the other.
  Room().Disconnect();
}

void PlayerCharacterController::SendGameOverDocument() const {
  TankController* tank = _tankController.Get();
  platform::json::Json document = platform::json::Json::object();
  document["crown_count"] = tank != nullptr ? tank->GetCrownCount() : 0;
  document["big_crown_count"] = static_cast<int>(GameData::_currentGameBigCrownCount);
  document["kill_count"] = static_cast<int>(GameData::_currentGameKillCount);
  document["play_time"] = static_cast<float>(GameData::_currentGameSurvivalTime);
  document["total_damage"] = static_cast<float>(GameData::_currentGameTotalDamage);
  engine::Log::Info(kTag, document.dump());
  if (OAnalytics* analytics = OAnalytics::GetSharedInstance())
    analytics->Set(DocumentKind(_tankType), document);
}

engine::Routine PlayerCharacterController::CheckAlone() {
  while (true) {
    const platform::room::Room* room = Room().CurrentRoom();
    // Having no current room counts as not being alone and resets the count, just as a second
    // player does.
    if (room != nullptr && room->PlayerCount() < 2) {
      ++_aloneTime;
      TransferPopupUIController* popup = TransferPopupUIController::_instance;
      // The count keeps rising while the player is alone, so a popup that was closed opens again
      // at the next check, one second later.
      if (_aloneTime > kAloneLimit && popup != nullptr && !popup->GetIsActive()) popup->SetOnUI();
    } else {
      _aloneTime = 0;
    }
    co_await engine::WaitForSeconds(1);
  }
}

// The order and the types written here must match the reads in OnReadState, since the values carry
// no names.
void PlayerCharacterController::OnWriteState(platform::room::StateWriter& writer) {
  writer.Write(static_cast<int32_t>(_tankType));
  writer.Write(static_cast<int32_t>(_playerState));
  writer.Write(_killCount);
  writer.Write(_selectedSkinIndex);
}

// Peer values: each one out of its range is ignored and the others still apply.
void PlayerCharacterController::OnReadState(platform::room::StateReader& reader) {
  int32_t tankType = 0;
  int32_t playerState = 0;
  int32_t killCount = 0;
  int32_t skinIndex = 0;
  // All four values are read before one is applied, so a message that ends early changes nothing.
  if (!reader.Read(tankType) || !reader.Read(playerState) || !reader.Read(killCount) ||
      !reader.Read(skinIndex)) {
    return;
  }
  if (tankType >= 0 && tankType <= static_cast<int32_t>(TankType::None))
    _tankType = static_cast<TankType>(tankType);
  if (playerState >= 0 && playerState <= static_cast<int32_t>(PlayerState::Dead)) {
    _playerState = static_cast<PlayerState>(playerState);
  }
  // kMaxStreamedKills is itself an accepted value, while the skin limit is a count: an index equal
  // to kMaxStreamedSkins is ignored.
  if (killCount >= 0 && killCount <= kMaxStreamedKills) _killCount = killCount;
  if (skinIndex >= 0 && skinIndex < kMaxStreamedSkins) _selectedSkinIndex = skinIndex;
}
