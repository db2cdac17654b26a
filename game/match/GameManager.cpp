/*
 * Keeps the match's tanks and finds one by the player who owns it. The manager publishes itself in
 * _instance from Awake until OnDestroy. Tanks are held by handle, so a destroyed tank that was not
 * removed leaves an empty entry, which GetTank skips.
 */
#include "game/match/GameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/ui/battle/InGameUIController.h"
#include "platform/room/client/NetworkView.h"

GameManager::GameManager(engine::Camera* inGameCam) : _inGameCam(inGameCam) {}

void GameManager::Awake() {
  _instance = this;
}

void GameManager::OnDestroy() {
  // Clears only its own entry: if another manager has woken in the meantime, its pointer stays.
  if (_instance == this) _instance = nullptr;
}

void GameManager::AddTank(TankController* tank) {
  // Duplicates are not filtered: a tank added twice needs two removals.
  if (tank != nullptr) _tankList.emplace_back(tank);
}

void GameManager::RemoveTank(TankController* tank) {
  const engine::Handle<TankController> handle(tank);
  auto found = std::find(_tankList.begin(), _tankList.end(), handle);
  if (found != _tankList.end()) _tankList.erase(found);
}

TankController* GameManager::GetTank(const platform::room::RoomPlayer& player) const {
  if (!player) return nullptr;
  for (const auto& handle : _tankList) {
    TankController* tank = handle.Get();
    if (tank == nullptr) continue;
    const platform::room::NetworkView* view = tank->GetNetworkView();
    if (view != nullptr && view->OwnerActorNumber() == player.ActorNumber()) return tank;
  }
  return nullptr;
}

std::vector<PlayerCharacterController*> GameManager::GetPlayerCharacter() const {
  return GetWorld().FindObjectsOfType<PlayerCharacterController>();
}

void GameManager::SetPlayMode() {
  // The interface and the camera are each optional, and a missing one does not keep the other from
  // being switched on.
  if (InGameUIController* canvas = InGameUIController::_instance) canvas->SetOnOffInGameUI(true);
  if (_inGameCam) _inGameCam->SetEnabled(true);
}
