/*
 * Wraps one simulated game world so that a test can question and steer a single player. The
 * constructor fills the world with what the game expects to find, and the getters then look up
 * game objects afresh on every call, so nothing goes stale when a scene changes. Several clients
 * share one process, so singletons are read with this client's world current. The input methods
 * feed the on-screen joypad and do nothing while there is none.
 */
#include "tests/testkit/match/MatchClient.h"

#include "engine/core/GameObject.h"
#include "game/battle/tank/CameraController.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankController.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/templates/GameTemplates.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/JoypadUIController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"
#include "tests/testkit/match/MatchArena.h"
#include "tests/testkit/room/RoomTestBed.h"

namespace testkit::match {

MatchClient::MatchClient(std::string nickname, TankType tankType)
    : _nickname(std::move(nickname)), _tankType(tankType) {
  // Everything below, including GameObject::Create, must land in this client's world and not in
  // that of another client.
  engine::World::CurrentScope scope(_world);
  _room = &_world.Service<platform::room::RoomClient>();
  platform::room::PeerTimeouts timeouts = testkit::room::RoomTestBed::FastTimeouts();
  // The test bed sets the same flag on its server, so both ends of the link run with it.
  timeouts.steadyThrottle = true;
  _room->SetPeerTimeouts(timeouts);
  GameTemplates::Register(_world.Templates());
  MatchArena::Register(_world);
  engine::GameObject::Create("PhotonMatchingManager")->AddComponent<PhotonMatchingManager>();
}

// Opens its own scope because In is not const. The cast is there only because the scope takes a
// mutable world.
PhotonMatchingManager* MatchClient::Matching() const {
  engine::World::CurrentScope scope(const_cast<engine::World&>(_world));
  return PhotonMatchingManager::_instance->Get();
}

PlayerCharacterController* MatchClient::MyCharacter() {
  return In([&]() -> PlayerCharacterController* {
    PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get();
    return matching != nullptr ? matching->GetMyPlayerCharacter() : nullptr;
  });
}

TankController* MatchClient::MyTank() {
  PlayerCharacterController* character = MyCharacter();
  return character != nullptr ? character->GetTankController() : nullptr;
}

// The tank passed in may live in another client's world, so only its view id is carried over and
// looked up in this client's room. Null comes back for a null tank, a tank without a view, an id
// unknown here, or a view with no tank on it.
TankController* MatchClient::CopyOf(const TankController* tank) {
  if (tank == nullptr || tank->GetNetworkView() == nullptr) return nullptr;
  platform::room::NetworkView* view = _room->FindView(tank->GetNetworkView()->ViewId());
  return view != nullptr ? view->GetComponent<TankController>() : nullptr;
}

PlayerCharacterController* MatchClient::CharacterOf(int actorNumber) {
  return In([&]() -> PlayerCharacterController* {
    PhotonMatchingManager* matching = PhotonMatchingManager::_instance->Get();
    return matching != nullptr ? matching->GetPlayerCharacter(actorNumber) : nullptr;
  });
}

// Gives 0 while outside a room.
int MatchClient::ActorNumber() {
  return _room->InRoom() ? _room->LocalActorNumber() : 0;
}

// Being in the room is not enough: the tank appears some frames later, and Join waits for both.
bool MatchClient::InMatch() {
  return _room->InRoom() && MyTank() != nullptr;
}

GameHudController* MatchClient::Hud() {
  return In([] { return static_cast<GameHudController*>(GameHudController::_instance); });
}

JoypadUIController* MatchClient::Joypad() {
  return In([] { return static_cast<JoypadUIController*>(JoypadUIController::_instance); });
}

CameraController* MatchClient::Camera() {
  return In([] { return CameraController::_instance->Get(); });
}

// An empty direction is passed on to the pad unchanged, as it is in Aim.
void MatchClient::Drive(std::optional<engine::Vector3> direction) {
  if (JoypadUIController* joypad = Joypad()) joypad->SetMoveInput(direction);
}

void MatchClient::Aim(std::optional<engine::Vector3> direction) {
  if (JoypadUIController* joypad = Joypad()) joypad->SetAimInput(direction);
}

void MatchClient::AimSkill(const engine::Vector3& stick) {
  if (JoypadUIController* joypad = Joypad()) joypad->SetSkillInput(stick);
}

void MatchClient::ReleaseSkill(bool inCancelRing) {
  if (JoypadUIController* joypad = Joypad()) joypad->ReleaseSkillInput(inCancelRing);
}

// The whole press runs inside In, so whatever the button sets off also sees this world as current.
// Joypad opens a nested scope for the same world.
void MatchClient::PressPublicSkill() {
  In([&] {
    if (JoypadUIController* joypad = Joypad()) joypad->PressPublicSkillButton();
  });
}

}  // namespace testkit::match
