/*
 * Runs a thrown mine from its first contact to its removal. OnCollision either parents the mine to
 * a networked tank or prop or lets it land, and starts Fuse on the first contact only. When Fuse
 * runs out it announces the explosion to the copies and arms the ExplosionController, which deals
 * the damage. The Rpc handlers supply sound and picture on each copy, and the owner's copy, on
 * receiving the explosion call, also schedules RemoveMine.
 */
#include "game/battle/weapons/GatlingSecondaryBulletController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/ExplosionController.h"
#include "game/battle/weapons/HomingShellFlight.h"
#include "game/battle/weapons/WeaponRpc.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

using platform::room::protocol::RpcTarget;

// A mine that lands and is then picked up by a tank gets this request twice; the warning already
// sounding runs on instead of starting over.
void StartUnlessPlaying(engine::AudioSource* source) {
  if (source != nullptr && !source->IsPlaying()) source->Play();
}

void Hide(engine::Component* part) {
  if (part != nullptr) part->GetGameObject().SetActive(false);
}

// Walks from node up through its parents; node itself counts as within root.
bool IsWithin(const engine::Transform& node, const engine::Transform& root) {
  for (const engine::Transform* at = &node; at != nullptr; at = at->Parent()) {
    if (at == &root) return true;
  }
  return false;
}

}  // namespace

GatlingSecondaryBulletController::GatlingSecondaryBulletController() {
  RegisterRpc("RpcPlayLandingSfx", [this](const RpcCall& call) { RpcPlayLandingSfx(call); });
  RegisterRpc("RpcStick", [this](const RpcCall& call, int32_t viewId, const engine::Vector3& localPos) {
    RpcStick(call, viewId, localPos);
  });
  RegisterRpc("RpcExplosionBullet", [this](const RpcCall& call) { RpcExplosionBullet(call); });
  RegisterMethod("RemoveMine", [this] { RemoveMine(); });
}

void GatlingSecondaryBulletController::SetParts(const Parts& parts) {
  _mineObject = parts.mineObject;
  _mineExplosion = parts.mineExplosion;
  _explosionSfx = parts.explosionSfx;
  _landingSfx = parts.landingSfx;
  _warningSfx = parts.warningSfx;
  _mineWarningEffect = parts.mineWarningEffect;
  _mineAreaEffect = parts.mineAreaEffect;
}

// The explosion picture is a child of the mine and is kept stopped until RpcExplosionBullet.
// Without an EffectManager the mine still works, only without that picture.
void GatlingSecondaryBulletController::Start() {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  if (engine::GameObject* effect =
          EffectManager::SpawnChild(effects->_gatlingMineExplosionEffectPrefab, GetTransform())) {
    _mineExplosionEffect = effect->GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* picture = _mineExplosionEffect.Get()) picture->Stop();
  }
}

void GatlingSecondaryBulletController::OnHitEffect() {
  SetIsLaunched(false);
}

// Only the nearest view is considered: if it is not networked or is being destroyed, the result is
// null and OnCollision treats the contact as a landing.
platform::room::NetworkView* GatlingSecondaryBulletController::StickTarget(engine::Collider& coll) {
  auto* view = coll.GetGameObject().GetComponentInParent<platform::room::NetworkView>();
  return view != nullptr && view->IsNetworked() && !view->IsDestroying() ? view : nullptr;
}

void GatlingSecondaryBulletController::OnCollision(engine::Collider& coll) {
  const engine::GameObject& object = coll.GetGameObject();
  const bool sticky =
      object.CompareTag("Player") || object.CompareTag("PropTag") || object.CompareTag("PropTankTag");
  platform::room::NetworkView* target = sticky ? StickTarget(coll) : nullptr;
  platform::room::NetworkView* own = GetNetworkView();
  if (target != nullptr && own != nullptr) {
    // The flag still holds the state before this contact. A mine that landed 1.5 s ago sticks here
    // without a new fuse and explodes 0.5 s later.
    if (!_isExplosion) {
      if (engine::Collider* collider = GetLocalCollider()) collider->SetEnabled(false);
      StartCoroutine(Fuse());
    }
    // Keeping the world position while changing the parent makes LocalPosition the offset from the
    // target, which is what the other copies need. With an unrotated, unscaled target at (4, 0, 2)
    // and the mine at (5, 0, 2), (1, 0, 0) is sent.
    GetTransform().SetParent(&target->GetTransform(), true);
    own->Rpc("RpcStick", RpcTarget::All, target->ViewId(), GetTransform().LocalPosition());
  } else if (!_isExplosion) {
    // Ground, walls, and a prop part without a networked object: the mine lands there.
    StartCoroutine(Fuse());
    if (own != nullptr) own->Rpc("RpcPlayLandingSfx", RpcTarget::All);
  }
  // Despite its name, the flag means that the fuse has been started, not that the mine has
  // exploded.
  _isExplosion = true;
}

engine::Routine GatlingSecondaryBulletController::Fuse() {
  co_await engine::WaitForSeconds(_fuseSeconds);
  if (auto* view = GetNetworkView()) view->Rpc("RpcExplosionBullet", RpcTarget::AllBuffered);
  TankController* tank = GetMyTank();
  // The shooter may be gone by now: the mine's owner stays the attacker, without a power-up.
  const float ratio = tank != nullptr ? tank->GetPowerUpRatio() : 1.0f;
  if (ExplosionController* explosion = _mineExplosion.Get()) {
    // The power-up ratio is the one in force at the explosion, not at the throw: 100 points at a
    // ratio of 1.5 arm the blast with 150.
    explosion->SetOnExplosion(tank, _explosionRadius, GetAttackPoint() * ratio);
  }
}

void GatlingSecondaryBulletController::StartWarning() {
  StartUnlessPlaying(_warningSfx.Get());
}

void GatlingSecondaryBulletController::RpcPlayLandingSfx(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  if (engine::AudioSource* landing = _landingSfx.Get()) landing->Play();
  if (engine::ParticleSystem* area = _mineAreaEffect.Get()) area->Play();
  StartWarning();
}

void GatlingSecondaryBulletController::RpcStick(const RpcCall& call, int32_t viewId,
                                                const engine::Vector3& localPos) {
  if (!WeaponRpc::FromOwner(call, localPos)) return;
  if (engine::AudioSource* landing = _landingSfx.Get()) landing->Play();
  if (engine::ParticleSystem* warning = _mineWarningEffect.Get()) warning->Play();
  Hide(_mineAreaEffect.Get());
  StartWarning();
  if (IsMine()) return;  // the owner's copy stuck itself already
  engine::GameObject* target = HomingShellFlight::FindTarget(viewId);
  // Parenting the mine to itself or to something below it would close a loop in the hierarchy, so
  // such a target is refused like an unknown id.
  if (target == nullptr || IsWithin(target->GetTransform(), GetTransform())) {
    engine::Log::Warning("[[Mine]] RpcStick ignored: no object " + std::to_string(viewId) + " to stick to");
    return;
  }
  SetIsLaunched(false);
  // The received offset replaces the local position, so the mine sits at the same spot on this
  // copy's target even if that target stands elsewhere in the world.
  GetTransform().SetParent(&target->GetTransform(), false);
  GetTransform().SetLocalPosition(localPos);
}

void GatlingSecondaryBulletController::RpcExplosionBullet(const RpcCall& call) {
  if (!WeaponRpc::FromOwner(call)) return;
  Hide(_mineAreaEffect.Get());
  Hide(_mineWarningEffect.Get());
  if (engine::Collider* collider = GetLocalCollider()) collider->SetEnabled(false);
  if (engine::GameObject* body = _mineObject.Get()) body->SetActive(false);
  if (engine::ParticleSystem* picture = _mineExplosionEffect.Get()) picture->Play();
  if (engine::AudioSource* sound = _explosionSfx.Get()) sound->Play();
  // With the volume at 0 as well, a stick or landing call handled after this one cannot make the
  // warning audible again.
  if (engine::AudioSource* warning = _warningSfx.Get()) {
    warning->Stop();
    warning->SetVolume(0);
  }
  if (IsMine()) StartCoroutine(RemoveMineLater());
}

// The wait leaves the explosion's picture and sound time to play, and is far longer than the 0.2 s
// for which the blast is armed.
engine::Routine GatlingSecondaryBulletController::RemoveMineLater() {
  co_await engine::WaitForSeconds(_removeSeconds);
  RemoveMine();
}

// Acts only on the owner's copy and does nothing once destruction is under way, so repeated calls
// are harmless. A networked mine is removed through the room client; one that is not networked is
// simply destroyed locally.
void GatlingSecondaryBulletController::RemoveMine() {
  platform::room::NetworkView* view = GetNetworkView();
  if (view == nullptr || !view->IsMine() || view->IsDestroying()) return;
  if (!view->IsNetworked()) {
    engine::Destroy(&GetGameObject());
    return;
  }
  GetWorld().Service<platform::room::RoomClient>().Destroy(view->ObjectRoot());
}
