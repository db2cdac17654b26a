/*
 * Works out on each client how a tank in a bush or under stealth appears to the local player. Each
 * bush contact stores the bush, renews a short hold and chooses between shown and hidden; when
 * contacts stop, UpdateBushHold lets the hold run out and restores the normal view. Stealth
 * arrives separately from the owner as a flag, which ShowToViewer combines with the bush result. A
 * running exposure time overrides the bush's cover.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/PlayerCharacterController.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankController.h"
#include "game/match/BushZoneController.h"
#include "game/match/PhotonMatchingManager.h"
#include "game/ui/battle/CharacterHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"

namespace {

// Contacts must come more often than this, or the tank flickers out of the bush between two of
// them. With steps of 0.02 the hold goes 0.03, 0.01, -0.01 and ends in the third.
constexpr float kBushHoldSeconds = 0.05f;

// The local player's own tank, the one that looks at the others; null when this client has none.
TankController* ViewerTank() {
  engine::Handle<PhotonMatchingManager> matching = PhotonMatchingManager::_instance;
  PlayerCharacterController* character = matching ? matching->GetMyPlayerCharacter() : nullptr;
  return character ? character->GetTankController() : nullptr;
}

void SetDustPlaying(const engine::Handle<engine::ParticleSystem>& dust, bool playing) {
  engine::ParticleSystem* effect = dust.Get();
  if (!effect) return;
  if (!playing) return effect->Stop();
  effect->Play();
  for (engine::Renderer* renderer : effect->GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->SetEnabled(true);
  }
}

}  // namespace

int TankController::GetBushZoneId() const {
  // -1 stands for no bush, so a viewer in the open differs from a tank in any bush with another
  // id.
  BushZoneController* bush = _bushZone.Get();
  return bush ? bush->GetBushZoneId() : -1;
}

BushZoneController* TankController::GetBushZone() const {
  return _bushZone.Get();
}

void TankController::RegisterStealthRpcs() {
  RegisterRpc("SetOnOffStealth", [this](const RpcCall& call, bool isOn) { SetOnOffStealth(call, isOn); });
}

void TankController::SendOnOffStealth(bool isOn) {
  if (auto* view = GetNetworkView())
    view->Rpc("SetOnOffStealth", platform::room::protocol::RpcTarget::Others, isOn);
}

void TankController::SetOnOffStealth(const RpcCall& call, bool isOn) {
  if (!AcceptOwnerCall(call)) return;
  // Kept as state because later bush updates call ShowToViewer, which would otherwise bring label
  // and dust back during stealth.
  _isSeenStealthed = isOn;
  if (TankColorController* color = _tankColor.Get()) color->SetStealth(isOn, false);
  if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnOffCharacterHud(!isOn);
  SetMoveEffectsPlaying(!isOn);
}

void TankController::SetMoveEffectsPlaying(bool playing) {
  SetDustPlaying(_leftMoveDustEffect, playing);
  SetDustPlaying(_rightMoveDustEffect, playing);
}

void TankController::ShowToViewer(bool shown) {
  // A stealthed tank stays without label and dust wherever it stands.
  const bool extrasShown = shown && !_isSeenStealthed;
  if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnOffCharacterHud(extrasShown);
  if (TankColorController* color = _tankColor.Get()) color->SetInvisibility(!shown);
  SetMoveEffectsPlaying(extrasShown);
}

void TankController::ProcessBushContact(engine::Collider& other) {
  BushZoneController* bush = other.GetGameObject().GetComponentInParent<BushZoneController>();
  if (!bush) return;
  // Stepping into a bush clears the exposure.
  if (!_bushZone) _exposureTime = 0;
  // When a tank crosses straight into another bush, the old one must be reset now; after the
  // assignment below nothing here refers to it any more.
  if (BushZoneController* current = _bushZone.Get(); current && current != bush) current->SetNormalState();
  _bushZone = bush;
  _invisibilityTime = kBushHoldSeconds;
  // The owner always sees its own tank, so only the bush and the icon change.
  if (IsMine()) {
    bush->SetHideState();
    if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnOffInvisibilityIcon(true, _exposureTime > 0);
    return;
  }
  if (_exposureTime > 0) {
    bush->SetHideState();
    ShowToViewer(true);
    return;
  }
  TankController* viewer = ViewerTank();
  // Without a viewer tank this test fails and the tank is shown.
  if (viewer && viewer->GetBushZoneId() != bush->GetBushZoneId()) {
    bush->SetNormalState();
    ShowToViewer(false);
    return;
  }
  // Sharing a bush shows both: the viewer's own stream carries its exposure to everybody.
  if (viewer) viewer->_exposureTime = _exposureSeconds;
  bush->SetHideState();
  ShowToViewer(true);
}

void TankController::UpdateBushHold(float step) {
  if (_invisibilityTime <= 0) return;
  _invisibilityTime -= step;
  // Fires in the one step that crosses zero; the check at the top then skips further calls until a
  // new contact.
  if (_invisibilityTime > 0) return;
  if (BushZoneController* bush = _bushZone.Get()) bush->SetNormalState();
  _bushZone.Reset();
  if (IsMine()) {
    if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnOffInvisibilityIcon(false, false);
  } else {
    ShowToViewer(true);
  }
}
