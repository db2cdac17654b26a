/*
 * Arms a sphere trigger for a short window and turns the contacts it reports into damage.
 * SetOnExplosion stores the cause and the damage, enables the sphere and schedules
 * DisableCollider, which ends the window; in between, OnTriggerEnter sorts contacts by tag and
 * passes the tank or prop it finds to HitTank or HitProp. Awake must have run first, since it
 * finds the sphere and registers the name that Invoke uses.
 */
#include "game/battle/weapons/ExplosionController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/weapons/WeaponHit.h"
#include "game/match/PropHealthController.h"
#include "platform/room/client/NetworkView.h"

namespace {

// True the first time an item is met during one arming.
template <class T>
bool FirstMeeting(std::vector<engine::Handle<T>>& met, T& item) {
  engine::Handle<T> handle(&item);
  if (std::find(met.begin(), met.end(), handle) != met.end()) return false;
  met.push_back(handle);
  return true;
}

}  // namespace

void ExplosionController::Awake() {
  _collider = GetComponent<engine::SphereCollider>();
  RegisterMethod("DisableCollider", [this] { DisableCollider(); });
}

void ExplosionController::SetOnExplosion(TankController* tank, float radius, float attackPoint) {
  // A second call inside the window changes nothing: the first radius, damage and cause stay, and
  // the window is not extended.
  if (_isExplosion) {
    engine::Log::Info("isExplosion is true");
    return;
  }
  _isExplosion = true;
  _myTank = tank;
  if (tank == nullptr) engine::Log::Info("My Tank is Null");
  // Emptying both lists lets a later arming hit the same tanks and props again.
  _hitTanks.clear();
  _hitProps.clear();
  GetGameObject().SetLayer(engine::Layers::BulletOnlyEnemyTeam);
  if (engine::SphereCollider* sphere = _collider.Get()) {
    sphere->SetRadius(radius);
    sphere->SetEnabled(true);
  }
  _attackPoint = attackPoint;
  Invoke("DisableCollider", _armedSeconds);
}

void ExplosionController::DisableCollider() {
  _isExplosion = false;
  if (engine::SphereCollider* sphere = _collider.Get()) sphere->SetEnabled(false);
}

platform::room::RoomPlayer ExplosionController::Attacker() const {
  if (auto* view = GetGameObject().GetComponentInParent<platform::room::NetworkView>();
      view && view->IsNetworked()) {
    return view->Owner();
  }
  TankController* tank = _myTank.Get();
  return tank != nullptr ? tank->GetOwner() : platform::room::RoomPlayer();
}

void ExplosionController::OnTriggerEnter(engine::Collider& other) {
  if (!_isExplosion) return;
  // A contact reported for another collider is dropped, so that only this sphere's reach counts;
  // with no receiving collider known, the contact is accepted.
  engine::Collider* receiving = engine::Physics::ReceivingCollider();
  if (receiving != nullptr && receiving != _collider.Get()) return;
  engine::GameObject& object = other.GetGameObject();
  if (object.CompareTag("Player")) {
    if (TankController* victim = WeaponHit::FindTank(other)) HitTank(*victim);
  } else if (object.CompareTag("PropTankTag") || object.CompareTag("PropTag")) {
    if (PropHealthController* prop = WeaponHit::FindProp(other)) HitProp(*prop);
  }
}

// The tank is recorded before it is hit, so a victim with several colliders in the sphere takes
// the damage once.
void ExplosionController::HitTank(TankController& victim) {
  if (!FirstMeeting(_hitTanks, victim)) return;
  // Without a tank the hit still goes out in the object's owner's name; nobody books it.
  WeaponHit::HitTank(victim, _attackPoint, _myTank.Get(), Attacker());
  victim.PlayHitColorEffect();
}

void ExplosionController::HitProp(PropHealthController& prop) {
  if (!FirstMeeting(_hitProps, prop)) return;
  WeaponHit::HitProp(prop, _attackPoint, Attacker());
}
