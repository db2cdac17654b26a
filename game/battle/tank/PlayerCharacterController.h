#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/types/PlayerState.h"
#include "game/types/TankType.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/RoomCallbacks.h"
#include "platform/room/client/RoomPlayer.h"

class TankController;

// One per room member on every client: on its owner's client it creates the member's tank, parks
// it, places it on a start point, binds the controls and the camera and ends the match when the
// tank is destroyed; on every client it keeps the local player's kill count and chain and shows the
// kill feed. The owner streams the tank type, state, kill count and skin choice to the copies.
class PlayerCharacterController : public platform::room::NetworkBehaviour,
                                  public platform::room::RoomCallbacks {
 public:
  using PlayerState = ::PlayerState;

  static constexpr float kStandByDelay = 1.5f;
  static constexpr float kSpawnInvincibleTime = 1.5f;
  static constexpr float kCameraToAttackerDelay = 1.0f;
  static constexpr float kDisconnectDelay = 2.0f;
  static constexpr int kAloneLimit = 90;  // one-second checks before the transfer offer
  static constexpr engine::Vector3 kParkingPlace{-200, -10, 0};
  // Bounds of the streamed values a copy accepts.
  static constexpr int32_t kMaxStreamedKills = 10000;
  static constexpr int32_t kMaxStreamedSkins = 64;

  PlayerCharacterController();

  // Creates (or re-creates) this member's tank at the parking place; owner's client only.
  void CreateNewTank();
  // Places the tank on a start point; run by name kStandByDelay after CreateNewTank.
  void TankStandBy();
  // The own tank's destroy callback: drops, kill-feed call, game over.
  void OnTankDestroyCallback();

  TankController* GetTankController() const;
  void SetTankType(TankType tankType) { _tankType = tankType; }
  TankType GetTankType() const { return _tankType; }
  void SetPlayerState(PlayerState state) { _playerState = state; }
  PlayerState GetPlayerState() const { return _playerState; }
  int GetKillCount() const { return _killCount; }
  int GetKillChainCount() const { return _killChainCount; }
  int GetSelectedSkinIndex() const { return _selectedSkinIndex; }
  int GetAloneTime() const { return _aloneTime; }

  void OnWriteState(platform::room::StateWriter& writer) override;
  void OnReadState(platform::room::StateReader& reader) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Tank type and skin for the stage's game mode.
  void ChooseTank();
  void SetGoalText() const;
  void RpcSetOnEliminatedText(const platform::room::RpcCall& call, const platform::room::RoomPlayer& attacker,
                              const platform::room::RoomPlayer& deadPlayer);
  // The kill of the local player's own character.
  void CountKill(const platform::room::RoomPlayer& deadPlayer);
  static void ShowKillMark(const platform::room::RoomPlayer& attacker,
                           const platform::room::RoomPlayer& deadPlayer);
  void DropCrowns() const;
  engine::Routine CheckAlone();
  engine::Routine ProcessGameOver();
  void SendGameOverDocument() const;

  PlayerState _playerState = PlayerState::CharacterSelect;
  TankType _tankType = TankType::None;
  int32_t _selectedSkinIndex = 0;
  engine::Handle<TankController> _tankController;
  bool _isResurrection = false;  // reserved
  int32_t _killCount = 0;
  int32_t _killChainCount = 0;
  float _currKillChainTime = 0;
  int32_t _aloneTime = 0;
};
