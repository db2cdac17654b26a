/*
 * Takes hits and brings the shield down when its points or its time run out. AttackByEnemy sends
 * the damage to the owner and the sound to all; the owner's RpcAttackByEnemy subtracts the damage
 * and, at 0 or less, tells all copies to switch the object off. SetOnShield makes no remote call,
 * so a client that should see the shield raised has to call it itself.
 */
#include "game/battle/weapons/ShieldController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"
#include "platform/room/client/StateReader.h"
#include "platform/room/client/StateWriter.h"
#include "platform/room/protocol/ProtocolTypes.h"

namespace {

std::string DamageText(float damage) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", damage);
  return text;
}

}  // namespace

ShieldController::ShieldController() {
  // Invoke and CancelInvoke refer to DisableShield by this name.
  RegisterMethod("DisableShield", [this] { DisableShield(); });
  RegisterRpc("RpcAttackByEnemy",
              [this](const RpcCall& call, float damage) { RpcAttackByEnemy(call, damage); });
  RegisterRpc("RpcPlayHitSfx", [this](const RpcCall& call) { RpcPlayHitSfx(call); });
  RegisterRpc("RpcDisableShield", [this](const RpcCall& call) { RpcDisableShield(call); });
}

void ShieldController::SetHitSfx(engine::AudioSource* hitSfx) {
  _hitSfx = hitSfx;
}

bool ShieldController::GetIsOn() const {
  return GetGameObject().ActiveInHierarchy();
}

void ShieldController::Start() {
  GetGameObject().SetLayer(IsMine() ? engine::Layers::ShieldOnlyEnemyBullet
                                    : engine::Layers::ShieldOnlyMyTeamBullet);
}

// A shield brought down by damage leaves its timer pending, since DisableShield does not cancel
// it; without the cancel here, that timer could cut the next shield short.
void ShieldController::SetOnShield(float hp, float duration) {
  GetGameObject().SetActive(true);
  _hp = hp;
  // A shield raised again runs its full new duration.
  CancelInvoke("DisableShield");
  Invoke("DisableShield", duration);
}

void ShieldController::DisableShield() {
  GetGameObject().SetActive(false);
}

void ShieldController::AttackByEnemy(float damage) {
  engine::Log::Info("Shield Damage : " + DamageText(damage));
  platform::room::NetworkView* view = GetNetworkView();
  if (view == nullptr) return;
  view->Rpc("RpcAttackByEnemy", view->Owner(), damage);
  view->Rpc("RpcPlayHitSfx", platform::room::protocol::RpcTarget::All);
}

void ShieldController::RpcAttackByEnemy(const RpcCall& /*call*/, float damage) {
  if (!IsMine()) return;
  // NaN would spread into the hit points, and a negative value would raise them.
  if (!std::isfinite(damage) || damage < 0) {
    engine::Log::Warning("[[Shield]] damage dropped: " + std::to_string(damage));
    return;
  }
  // A shield that is down, or on its way down, takes no more hits.
  if (!GetIsOn() || _hp <= 0) return;
  // With 100 points, two hits of 60 leave 40 and then -20. Both count in full in the statistics,
  // and a third is dropped before it could send the call below again.
  _hp -= damage;
  GameData::_currentGameShieldDamage += damage;
  if (_hp <= 0) {
    if (platform::room::NetworkView* view = GetNetworkView()) {
      view->Rpc("RpcDisableShield", platform::room::protocol::RpcTarget::All);
    }
  }
}

void ShieldController::RpcPlayHitSfx(const RpcCall& /*call*/) {
  if (engine::AudioSource* sfx = _hitSfx.Get()) sfx->PlayOneShot(sfx->GetClip());
}

void ShieldController::RpcDisableShield(const RpcCall& call) {
  if (!call.SentByOwner()) {
    engine::Log::Warning("[[Shield]] RpcDisableShield dropped: not sent by the shield's owner");
    return;
  }
  DisableShield();
}

void ShieldController::OnWriteState(platform::room::StateWriter& writer) {
  writer.Write(_hp);
}

void ShieldController::OnReadState(platform::room::StateReader& reader) {
  float hp = _hp;
  // A failed read or a value that is not finite keeps the last good points.
  if (reader.Read(hp) && std::isfinite(hp)) _hp = hp;
}
