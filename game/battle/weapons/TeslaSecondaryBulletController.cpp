/*
 * Flies the Tesla's stun shot, settles what it hits and ends it on all copies. The owner's copy
 * moves it in FlightStep. OnCollision applies damage and stun and sends
 * RpcSpawnLightningStunEffect, while a shot that runs out of range sends RpcBulletFinish. Both
 * calls end in StopShot, whose disabled collider also tells FlightStep that the end has been
 * handled.
 */
#include "game/battle/weapons/TeslaSecondaryBulletController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/data/GameConfig.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"

namespace {
using platform::room::protocol::RpcTarget;
}  // namespace

TeslaSecondaryBulletController::TeslaSecondaryBulletController() {
  // These names must match the strings passed to Rpc in SendStunEffect and FlightStep, or the
  // calls find no handler.
  RegisterRpc("RpcSpawnLightningStunEffect",
              [this](const RpcCall& call) { RpcSpawnLightningStunEffect(call); });
  RegisterRpc("RpcBulletFinish", [this](const RpcCall& call) { RpcBulletFinish(call); });
}

void TeslaSecondaryBulletController::SetBulletParticle(engine::ParticleSystem* particle) {
  _bulletParticle = particle;
}

engine::ParticleSystem* TeslaSecondaryBulletController::GetBulletParticle() const {
  return _bulletParticle.Get();
}

engine::ParticleSystem* TeslaSecondaryBulletController::GetHitEffect() const {
  return _hitEffect.Get();
}

void TeslaSecondaryBulletController::Start() {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  engine::GameObject* effect =
      EffectManager::SpawnChild(effects->_teslaSkillAttackEffectPrefab, GetTransform());
  _hitEffect = effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  // Stopped at once so that it stays dark until the stun call plays it. Without an EffectManager
  // the handle stays empty and the shot still stops, just with no flash.
  if (engine::ParticleSystem* hit = _hitEffect.Get()) hit->Stop();
}

void TeslaSecondaryBulletController::FlightStep(float deltaTime) {
  if (!IsMine()) return;
  const float before = GetTraveled();
  MoveStraight(deltaTime);
  // Adds only what this step covered: going from 4.0 to 4.5 travelled adds 0.5.
  _currDistance += GetTraveled() - before;
  if (GetIsLaunched()) return;
  // The range is flown out (a hit has already ended the flight in its own way).
  if (GetLocalCollider() != nullptr && GetLocalCollider()->IsEnabled()) {
    if (auto* view = GetNetworkView()) view->Rpc("RpcBulletFinish", RpcTarget::All);
  }
}

float TeslaSecondaryBulletController::SkillDuration() const {
  const auto& stats = GameConfig::_tankStatList;
  const auto row = static_cast<size_t>(TankType::Tesla);
  // A table with no Tesla row gives 0 instead of a read past its end.
  return row < stats->size() ? (*stats)[row]._skillDuration : 0.0f;
}

void TeslaSecondaryBulletController::OnCollision(engine::Collider& other) {
  TankController* shooter = GetMyTank();
  const platform::room::RoomPlayer attacker =
      shooter != nullptr ? shooter->GetOwner() : GetNetworkView()->Owner();
  engine::GameObject& struck = other.GetGameObject();
  if (struck.CompareTag("Player")) {
    TankController* victim = WeaponHit::FindTank(other);
    if (victim != nullptr && victim != shooter) {
      victim->PlayHitColorEffect();
      WeaponHit::HitTank(*victim, GetAttackPoint(), shooter, attacker);
      victim->StunByEnemy(SkillDuration());
    }
    return SendStunEffect();
  }
  if (struck.CompareTag("ShieldTag")) {
    if (auto* shield = struck.GetComponent<ShieldController>()) shield->AttackByEnemy(GetAttackPoint());
    return SendStunEffect();
  }
  if (struck.CompareTag("PropTag") || struck.CompareTag("PropTankTag")) {
    SendStunEffect();
    if (PropHealthController* prop = WeaponHit::FindProp(other)) {
      // The prop's damage is scaled here: 40 attack points at a ratio of 1.5 deal 60. Without a
      // shooter the ratio is 1.
      const float ratio = shooter != nullptr ? shooter->GetPowerUpRatio() : 1.0f;
      prop->AddDamage(GetAttackPoint() * ratio, attacker, true);
      prop->PlayStunEffect(SkillDuration());
    }
    return;
  }
  // Anything with none of the tags above takes no damage but still ends the shot.
  SendStunEffect();
}

void TeslaSecondaryBulletController::SendStunEffect() {
  if (auto* view = GetNetworkView()) view->Rpc("RpcSpawnLightningStunEffect", RpcTarget::All);
}

// Used by both endings and can be repeated, since each step sets a fixed state. A missing part is
// skipped.
void TeslaSecondaryBulletController::StopShot() {
  if (engine::Collider* collider = GetLocalCollider()) collider->SetEnabled(false);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  if (engine::ParticleSystem* particle = _bulletParticle.Get()) particle->Stop();
  SetIsLaunched(false);
}

void TeslaSecondaryBulletController::RpcSpawnLightningStunEffect(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  StopShot();
  if (engine::ParticleSystem* hit = _hitEffect.Get()) hit->Play();
}

void TeslaSecondaryBulletController::RpcBulletFinish(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  StopShot();
}
