/*
 * Flies a projectile from launch to removal on the client that owns it. The two SetBullet calls
 * store speed and distance and meet in Launch, which resets the flight counters and starts the
 * removal countdown; Update then drives FlightStep, which moves the object through MoveTo. A hit
 * found by MoveTo's ray or by the trigger goes through Hit, where the base OnHitEffect ends the
 * flight. Angle, gravity and lifetime have to be set before the launch, which takes speed and
 * countdown from them.
 */
#include "game/battle/weapons/BulletController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/tank/TankController.h"
#include "game/match/PhotonMatchingManager.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace {

// The facing along the ground, so that a tilted launch does not shorten the flight.
engine::Vector3 FlatForward(const engine::Quaternion& rot) {
  engine::Vector3 forward = rot * engine::Vector3::Forward();
  forward.y = 0;
  const float length = forward.Magnitude();
  // Looking straight up or down leaves no ground direction; the world forward is used then, which
  // also avoids dividing by almost zero.
  return length > 1e-6f ? forward / length : engine::Vector3::Forward();
}

}  // namespace

// Solves height + distance * tan(a) - gravity * distance^2 / (2 * speed^2 * cos(a)^2) = 0 for the
// speed. With distance 20, height 0, 30 degrees and gravity 10, rise is about 23.09 and the speed
// about 15.2.
std::optional<float> BulletController::BallisticSpeed(float distance, float height, float angleDegrees,
                                                      float gravity) {
  const float a = angleDegrees * engine::Mathf::kDeg2Rad;
  const float cosA = std::cos(a);
  const float rise = 2.0f * (height + distance * std::tan(a));
  // Negated comparisons also send NaN input to nullopt. A rise of 0 or less means the landing
  // point lies on or above the line of launch, which no falling path reaches.
  if (!(cosA > 1e-6f) || !(rise > 0) || !(gravity > 0) || !(distance >= 0)) return std::nullopt;
  const float speed = distance / cosA * std::sqrt(gravity / rise);
  return std::isfinite(speed) ? std::optional<float>(speed) : std::nullopt;
}

void BulletController::SetHitLook(engine::AudioSource* explosionAudio, engine::ParticleSystem* explosion) {
  _explosionAudio = explosionAudio;
  _explosion = explosion;
}

void BulletController::SetMyTank(TankController* tank) {
  _myTank = tank;
}

TankController* BulletController::GetMyTank() const {
  return _myTank.Get();
}

engine::Collider* BulletController::GetLocalCollider() const {
  return _localCollider.Get();
}

void BulletController::Awake() {
  _localRigidBody = GetComponent<engine::Rigidbody>();
  _localCollider = GetComponent<engine::Collider>();
  // Before the first physics step, so that a fresh shot never meets its own side.
  TakeTeamLayer();
}

void BulletController::TakeTeamLayer() {
  platform::room::NetworkView* view = GetNetworkView();
  const auto& client = GetWorld().Service<platform::room::RoomClient>();
  // The layer depends on who is looking: one bullet has different layers on the clients of the two
  // teams. Without a view it counts as the own side's.
  const bool sameTeam = view == nullptr || PhotonMatchingManager::GetTeam(view->Owner()) ==
                                               PhotonMatchingManager::GetTeam(client.LocalPlayer());
  GetGameObject().SetLayer(sameTeam ? engine::Layers::BulletOnlyEnemyTeam : engine::Layers::BulletOnlyMyTeam);
}

void BulletController::SetBulletForPlaneGun(const engine::Vector3& pos, const engine::Quaternion& rot,
                                            float velocity, float distance, TankController* tank,
                                            float damage) {
  _velocity = velocity;
  _distance = distance;
  Launch(Path::Straight, pos, rot, tank, damage);
}

void BulletController::SetBulletForHowitzer(const engine::Vector3& pos, const engine::Quaternion& rot,
                                            float distance, TankController* tank, float damage) {
  _distance = distance;
  // Angle and gravity are read here, so changing them later would bend the path away from the
  // distance this speed was solved for.
  std::optional<float> speed = BallisticSpeed(distance, pos.y, _launchAngle, _gravity);
  if (!speed) {
    engine::Log::Warning("[[Bullet]] no ballistic path for distance " + std::to_string(distance) +
                         " from height " + std::to_string(pos.y));
  }
  // With speed 0 FlyBallistic keeps only the gravity term, so the shell drops from its start, 5
  // units in the first second at gravity 10.
  _velocity = speed.value_or(0.0f);
  Launch(Path::Ballistic, pos, rot, tank, damage);
}

void BulletController::Launch(Path path, const engine::Vector3& pos, const engine::Quaternion& rot,
                              TankController* tank, float damage) {
  SetMyTank(tank);
  _attackPoint = damage;
  _path = path;
  GetTransform().SetPositionAndRotation(pos, rot);
  _startPos = pos;
  _currLifeTime = 0;
  _traveled = 0;
  // A repeated launch restarts the path but not the countdown, so the lifetime runs from the first
  // launch.
  if (!_destroyStarted) {
    _destroyStarted = true;
    StartCoroutine(DestroyBullet());
  }
}

void BulletController::Update() {
  if (_isLaunched) FlightStep(engine::Time::DeltaTime());
}

void BulletController::FlightStep(float deltaTime) {
  if (!IsMine()) return;
  if (_path == Path::Ballistic) FlyBallistic(deltaTime);
  if (_path == Path::Straight) MoveStraight(deltaTime);
}

// The position is computed from the start point and the elapsed time, not added up per frame, so
// the frame rate does not change the curve. The first step has t = 0 and stays at the start.
void BulletController::FlyBallistic(float deltaTime) {
  const float a = _launchAngle * engine::Mathf::kDeg2Rad;
  const float t = _currLifeTime;
  const engine::Vector3 forward = FlatForward(GetTransform().Rotation());
  const engine::Vector3 ground = _startPos + forward * (_velocity * std::cos(a) * t);
  const float height = _startPos.y + _velocity * std::sin(a) * t - 0.5f * _gravity * t * t;
  MoveTo(engine::Vector3(ground.x, height, ground.z));
  _currLifeTime += deltaTime;
}

void BulletController::MoveStraight(float deltaTime) {
  // Cut to what is left: at velocity 30, steps of 0.1 s and distance 10, the moves are 3, 3, 3 and
  // 1.
  const float step = std::min(_velocity * deltaTime, _distance - _traveled);
  if (step > 0) {
    MoveTo(GetTransform().Position() + GetTransform().Forward() * step);
    _traveled += step;
  }
  if (_isLaunched && _traveled >= _distance) _isLaunched = false;
}

void BulletController::MoveTo(const engine::Vector3& position) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 from = transform.Position();
  const engine::Vector3 way = position - from;
  const float length = way.Magnitude();
  if (IsMine() && _isLaunched && length > 1e-6f) {
    const uint32_t mask = engine::LayerCollisionMatrix::MaskOf(GetGameObject().GetLayer());
    if (auto hit = engine::Physics::Raycast(from, way / length, length, mask);
        hit && hit->collider != nullptr) {
      transform.SetPosition(hit->point);
      Hit(*hit->collider);
      return;
    }
  }
  transform.SetPosition(position);
}

void BulletController::OnTriggerEnter(engine::Collider& other) {
  engine::Collider* receiving = engine::Physics::ReceivingCollider();
  // An event received by a collider other than the projectile's own is ignored; a null receiver is
  // let through.
  if (receiving != nullptr && receiving != _localCollider.Get()) return;
  // The shooter's own triggers (its attack area) are no target.
  if (TankController* shooter = _myTank.Get();
      shooter && other.GetGameObject().GetComponentInParent<TankController>() == shooter) {
    return;
  }
  Hit(other);
}

// The effect runs first: the base version disables the collider, so a hit found by the ray is not
// reported again by the trigger.
void BulletController::Hit(engine::Collider& other) {
  OnHitEffect();
  if (IsMine()) OnCollision(other);
}

void BulletController::OnHitEffect() {
  if (engine::Collider* collider = _localCollider.Get()) collider->SetEnabled(false);
  if (engine::AudioSource* audio = _explosionAudio.Get()) audio->Play();
  if (engine::ParticleSystem* effect = _explosion.Get()) effect->Play();
  _isLaunched = false;
}

engine::Routine BulletController::DestroyBullet() {
  // A hit does not remove the object by itself, so its effects have the rest of the lifetime to
  // play.
  co_await engine::WaitForSeconds(_lifeTime);
  platform::room::NetworkView* view = GetNetworkView();
  if (view == nullptr || !view->IsNetworked()) {
    engine::Destroy(&GetGameObject());
    co_return;
  }
  GetWorld().Service<platform::room::RoomClient>().Destroy(view->ObjectRoot());
}
