/*
 * Flies a missile's visible body and ends the flight at the first contact that counts. FixedUpdate
 * turns the body along its motion, and OnCollision clears the launched flag, announces the
 * explosion and starts the area damage. The announcement lets each copy hide the missile and show
 * the blast, while the damage is started only where the collision was handled.
 */
#include "game/battle/weapons/MissilePrimaryBulletController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "platform/room/client/NetworkView.h"

namespace {

using platform::room::protocol::RpcTarget;

constexpr engine::Vector3 kExplosionOffset{0, 0.05f, 0};

// Only these five tags set the missile off. A contact with anything else is ignored and the
// missile stays launched.
bool Explodes(const engine::GameObject& object) {
  return object.CompareTag("Player") || object.CompareTag("ShieldTag") || object.CompareTag("PropTag") ||
         object.CompareTag("PropTankTag") || object.CompareTag("WallTag");
}

}  // namespace

MissilePrimaryBulletController::MissilePrimaryBulletController() {
  RegisterRpc("RpcExplosionBullet", [this](const RpcCall& call) { RpcExplosionBullet(call); });
}

void MissilePrimaryBulletController::SetParts(const Parts& parts) {
  _explosionCtrl = parts.explosionCtrl;
  _bulletRenderer = parts.bulletRenderer;
  _backTrailEffect = parts.backTrailEffect;
  _explosionAudio = parts.explosionAudio;
}

engine::Renderer* MissilePrimaryBulletController::GetBulletRenderer() const {
  return _bulletRenderer.Get();
}

engine::ParticleSystem* MissilePrimaryBulletController::GetBulletDestroyEffect() const {
  return _bulletDestroyEffect.Get();
}

void MissilePrimaryBulletController::Start() {
  // Starting from the spawn position keeps the first FixedUpdate from seeing a false jump from the
  // origin.
  _oldPos = GetTransform().Position();
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  if (engine::GameObject* effect = EffectManager::SpawnChild(effects->_missileExplosionEffectPrefab,
                                                             GetTransform(), kExplosionOffset)) {
    _bulletDestroyEffect = effect->GetComponent<engine::ParticleSystem>();
    // The effect is stopped at once so that it waits for the explosion.
    if (engine::ParticleSystem* picture = _bulletDestroyEffect.Get()) picture->Stop();
  }
}

void MissilePrimaryBulletController::FixedUpdate() {
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 motion = position - _oldPos;
  // A missile that has hardly moved gives no usable direction, so the body keeps its last facing.
  // A step from z 1 to z 1.4 points it along +z.
  if (engine::Renderer* body = _bulletRenderer.Get(); body != nullptr && motion.Magnitude() > 1e-6f) {
    body->GetTransform().SetForward(motion);
  }
  _oldPos = position;
}

void MissilePrimaryBulletController::OnHitEffect() {
  if (engine::AudioSource* audio = _explosionAudio.Get()) audio->Play();
  if (engine::ParticleSystem* picture = _bulletDestroyEffect.Get()) picture->Play();
}

void MissilePrimaryBulletController::OnCollision(engine::Collider& coll) {
  if (!GetIsLaunched() || !Explodes(coll.GetGameObject())) return;
  // Clearing the flag before anything else makes the explosion happen once, even if the missile
  // touches several colliders.
  SetIsLaunched(false);
  if (auto* view = GetNetworkView()) view->Rpc("RpcExplosionBullet", RpcTarget::All);
  TankController* tank = GetMyTank();
  // Without a tank the damage stays unscaled; with a ratio of 1.5, 40 attack points become 60.
  const float ratio = tank != nullptr ? tank->GetPowerUpRatio() : 1.0f;
  if (ExplosionController* explosion = _explosionCtrl.Get()) {
    explosion->SetOnExplosion(tank, _explosionRadius, GetAttackPoint() * ratio);
  }
}

void MissilePrimaryBulletController::RpcExplosionBullet(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::Collider* collider = GetLocalCollider()) collider->SetEnabled(false);
  // Only the body is hidden and the object stays, because the explosion effect is its child and
  // has to remain to be seen.
  if (engine::Renderer* body = _bulletRenderer.Get()) body->SetEnabled(false);
  // Copies that did not handle the collision still have the flag set, so it is cleared here as
  // well.
  SetIsLaunched(false);
  if (engine::ParticleSystem* picture = _bulletDestroyEffect.Get()) picture->Play();
  if (engine::ParticleSystem* trail = _backTrailEffect.Get()) trail->Stop();
}
