/*
 * Pierces tanks and props and ends at other obstacles. The owner's FlightStep sweeps rays along
 * each step, and OnTriggerEnter adds the trigger contacts; both go through FirstContact and then
 * the base Hit, which flashes and, for the owner, calls OnCollision to deal the damage. An
 * obstacle that ends the flight leads to Stop, whose RpcExplosionBullet shuts the shell down on
 * the receiving copies. The contact lists are not emptied here, so one shell serves one flight.
 */
#include "game/battle/weapons/DestroyerSecondaryBulletController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/ShieldController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"

namespace {

using platform::room::protocol::RpcTarget;

// How far the sweep steps past a surface it met, and how many solids one step may pass.
constexpr float kSkin = 0.01f;
// Each ray counts, also one that meets an already known collider, so the loop ends after at most
// eight.
constexpr int kMaxContactsPerStep = 8;

bool IsTargetTag(const engine::GameObject& object) {
  return object.CompareTag("Player") || object.CompareTag("ShieldTag") || object.CompareTag("PropTag") ||
         object.CompareTag("PropTankTag");
}

// Returns true just the first time an item comes in; the callers use this as their once-only test.
template <class T>
bool AddOnce(std::vector<engine::Handle<T>>& list, T* item) {
  engine::Handle<T> handle(item);
  if (std::find(list.begin(), list.end(), handle) != list.end()) return false;
  list.push_back(handle);
  return true;
}

engine::ParticleSystem* SpawnAtShell(const std::string& prefab, engine::Transform& shell) {
  engine::GameObject* effect = EffectManager::SpawnChild(prefab, shell);
  if (effect == nullptr) return nullptr;
  // The rotation is cleared at spawn, so the effect does not take over the shell's flight
  // direction.
  effect->GetTransform().SetRotation(engine::Quaternion::Identity());
  return effect->GetComponent<engine::ParticleSystem>();
}

}  // namespace

DestroyerSecondaryBulletController::DestroyerSecondaryBulletController() {
  RegisterRpc("RpcExplosionBullet", [this](const RpcCall& call) { RpcExplosionBullet(call); });
}

void DestroyerSecondaryBulletController::SetShellLook(engine::Renderer* bulletRenderer,
                                                      engine::ParticleSystem* backTrail,
                                                      engine::AudioSource* contactSfx) {
  _bulletRenderer = bulletRenderer;
  _backTrailEffect = backTrail;
  _contactSfx = contactSfx;
}

engine::ParticleSystem* DestroyerSecondaryBulletController::GetHitBlinkEffect() const {
  return _hitBlinkEffect.Get();
}
engine::ParticleSystem* DestroyerSecondaryBulletController::GetGroundHitEffect() const {
  return _groundHitEffect.Get();
}
engine::Renderer* DestroyerSecondaryBulletController::GetBulletRenderer() const {
  return _bulletRenderer.Get();
}

void DestroyerSecondaryBulletController::Start() {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  _hitBlinkEffect = SpawnAtShell(effects->_destroyerSecondaryHitByTankEffectPrefab, GetTransform());
  _groundHitEffect = SpawnAtShell(effects->_destroyerSecondaryHitByWallEffectPrefab, GetTransform());
}

void DestroyerSecondaryBulletController::OnTriggerEnter(engine::Collider& other) {
  if (!GetIsLaunched()) return;
  // Bushes, pick-ups and attack areas neither flash nor stop the shell.
  if (other.IsTrigger() && !IsTargetTag(other.GetGameObject())) return;
  if (engine::Collider* receiving = engine::Physics::ReceivingCollider();
      receiving != nullptr && receiving != GetLocalCollider()) {
    return;
  }
  if (TankController* shooter = GetMyTank();
      shooter != nullptr && other.GetGameObject().GetComponentInParent<TankController>() == shooter) {
    return;
  }
  // Kept last because FirstContact records the collider: an event discarded above must not use up
  // its one contact.
  if (FirstContact(other)) Hit(other);
}

bool DestroyerSecondaryBulletController::FirstContact(engine::Collider& other) {
  return AddOnce(_metColliders, &other);
}

// Does not call the base version, which would disable the collider and clear the flight flag at
// the first tank.
void DestroyerSecondaryBulletController::OnHitEffect() {
  if (engine::AudioSource* sfx = _contactSfx.Get()) sfx->Play();
  if (engine::ParticleSystem* blink = _hitBlinkEffect.Get()) blink->Play();
}

void DestroyerSecondaryBulletController::OnCollision(engine::Collider& coll) {
  engine::GameObject& object = coll.GetGameObject();
  TankController* shooter = GetMyTank();
  const platform::room::RoomPlayer attacker =
      shooter != nullptr ? shooter->GetOwner() : GetNetworkView()->Owner();
  // With attack 100 and a power-up ratio of 1.5, tanks and props get 150 while a shield gets 100.
  // Without a shooter the ratio is 1 and the view's owner counts as the attacker.
  const float damage = GetAttackPoint() * (shooter != nullptr ? shooter->GetPowerUpRatio() : 1.0f);
  if (object.CompareTag("Player")) {
    TankController* victim = WeaponHit::FindTank(coll);
    // Several colliders of one tank would each pass as a first contact, so the tank itself is
    // listed too and is hurt once.
    if (victim == nullptr || victim == shooter || !AddOnce(_hitTanks, victim)) return;
    victim->PlayHitColorEffect();
    WeaponHit::HitTank(*victim, damage, shooter, attacker);
    return;
  }
  if (object.CompareTag("ShieldTag")) {
    // The shield takes the plain skill damage.
    if (auto* shield = object.GetComponent<ShieldController>()) shield->AttackByEnemy(GetAttackPoint());
    return Stop();
  }
  if (object.CompareTag("PropTankTag") || object.CompareTag("PropTag")) {
    PropHealthController* prop = WeaponHit::FindProp(coll);
    if (prop != nullptr && AddOnce(_hitProps, prop)) WeaponHit::HitProp(*prop, damage, attacker);
    return;
  }
  Stop();
}

// Nothing is switched off here; the owner's copy stops through the same call as the others.
void DestroyerSecondaryBulletController::Stop() {
  if (auto* view = GetNetworkView()) view->Rpc("RpcExplosionBullet", RpcTarget::All);
}

void DestroyerSecondaryBulletController::RpcExplosionBullet(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::Collider* collider = GetLocalCollider()) collider->SetEnabled(false);
  // The object stays until the base countdown removes it, so the ground effect spawned under it
  // can still play.
  if (engine::Renderer* body = _bulletRenderer.Get()) body->SetEnabled(false);
  SetIsLaunched(false);
  if (engine::ParticleSystem* effect = _groundHitEffect.Get()) effect->Play();
  if (engine::ParticleSystem* trail = _backTrailEffect.Get()) trail->Stop();
}

void DestroyerSecondaryBulletController::FlightStep(float deltaTime) {
  if (!IsMine()) return;
  Sweep(GetVelocity() * deltaTime);
}

void DestroyerSecondaryBulletController::Sweep(float length) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 direction = transform.Forward();
  const uint32_t mask = engine::LayerCollisionMatrix::MaskOf(GetGameObject().GetLayer());
  engine::Vector3 at = transform.Position();
  float left = length;
  for (int i = 0; i < kMaxContactsPerStep && left > 0 && GetIsLaunched(); ++i) {
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(at, direction, left, mask);
    if (!hit || hit->collider == nullptr) break;
    // Starting the next ray just past the surface keeps it from meeting that surface again. In a
    // step of 3 with a solid at 1, 1.01 is used up and 1.99 is left.
    const float advance = hit->distance + kSkin;
    at = at + direction * advance;
    left -= advance;
    if (!FirstContact(*hit->collider)) continue;
    // Set before Hit so that the blink, spawned under the shell, shows at the contact.
    transform.SetPosition(hit->point);
    Hit(*hit->collider);
  }
  // A hit within the last 0.01 of the step makes left negative, hence the floor at 0. A shell
  // stopped in the loop stays at its contact point.
  if (GetIsLaunched()) transform.SetPosition(at + direction * std::max(left, 0.0f));
}
