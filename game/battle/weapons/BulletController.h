#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/NetworkBehaviour.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class TankController;

// Base of the projectiles that fly as networked objects. The shooting client launches its copy on
// a straight or a ballistic path, flies it and decides its hits; every copy plays the hit effect;
// the owner's copy hands the hit to the kind (OnCollision) and removes every copy when the
// lifetime ends. Hits come from the projectile's trigger and, on the owner's copy, from a ray check
// along each move, so that a fast projectile cannot pass through a thin target between two steps.
// The other copies take their position from the synchronised transform.
class BulletController : public platform::room::NetworkBehaviour {
 public:
  static constexpr float _defaultLifeTime = 3;
  static constexpr float _defaultGravity = 10;
  static constexpr float _defaultLaunchAngle = 30;

  // Template values.
  void SetLifeTime(float seconds) { _lifeTime = seconds; }
  void SetHitLook(engine::AudioSource* explosionAudio, engine::ParticleSystem* explosion);

  // Straight launch: forward at velocity until distance is covered.
  void SetBulletForPlaneGun(const engine::Vector3& pos, const engine::Quaternion& rot, float velocity,
                            float distance, TankController* tank, float damage);
  // Ballistic launch: comes down to height 0 at `distance` along the horizontal facing.
  void SetBulletForHowitzer(const engine::Vector3& pos, const engine::Quaternion& rot, float distance,
                            TankController* tank, float damage);
  void SetAngle(float angle) { _launchAngle = angle; }
  void SetGravity(float gravity) { _gravity = gravity; }

  virtual void SetMyTank(TankController* tank);

  bool GetIsLaunched() const { return _isLaunched; }
  float GetLifeTime() const { return _lifeTime; }
  float GetVelocity() const { return _velocity; }
  float GetDistance() const { return _distance; }
  float GetAttackPoint() const { return _attackPoint; }
  float GetLaunchAngle() const { return _launchAngle; }
  float GetGravity() const { return _gravity; }
  const engine::Vector3& GetStartPos() const { return _startPos; }
  TankController* GetMyTank() const;

  // The launch speed that brings a ballistic shot from height y down to height 0 after `distance`;
  // nullopt when the path has no such speed.
  static std::optional<float> BallisticSpeed(float distance, float height, float angleDegrees, float gravity);

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  virtual void OnHitEffect();
  virtual void OnCollision(engine::Collider& /*other*/) {}
  // Per frame on every copy while launched; the base flies the launched path on the owner's copy.
  virtual void FlightStep(float deltaTime);

  // A straight kind's flight step: forward at _velocity until _distance is covered, then the flight ends.
  void MoveStraight(float deltaTime);
  // Moves the projectile; on the owner's copy a solid met on the way is hit there first.
  void MoveTo(const engine::Vector3& position);
  // Runs a hit: the effect on this copy, the kind's handling on the owner's copy.
  void Hit(engine::Collider& other);
  void SetIsLaunched(bool isLaunched) { _isLaunched = isLaunched; }
  engine::Collider* GetLocalCollider() const;
  float GetCurrLifeTime() const { return _currLifeTime; }
  float GetTraveled() const { return _traveled; }

 private:
  enum class Path { None, Straight, Ballistic };

  void Launch(Path path, const engine::Vector3& pos, const engine::Quaternion& rot, TankController* tank,
              float damage);
  void FlyBallistic(float deltaTime);
  engine::Routine DestroyBullet();
  // "BulletOnlyEnemyTeam" when the owner is on the local player's team, "BulletOnlyMyTeam" otherwise.
  void TakeTeamLayer();

  bool _isLaunched = true;
  float _lifeTime = _defaultLifeTime;
  float _currLifeTime = 0;
  float _gravity = _defaultGravity;
  engine::Handle<engine::AudioSource> _explosionAudio;
  engine::Handle<engine::ParticleSystem> _explosion;
  float _launchAngle = _defaultLaunchAngle;
  float _velocity = 0;
  float _distance = 0;
  float _attackPoint = 0;
  engine::Vector3 _startPos;
  float _traveled = 0;
  Path _path = Path::None;
  engine::Handle<engine::Rigidbody> _localRigidBody;
  engine::Handle<engine::Collider> _localCollider;
  engine::Handle<TankController> _myTank;
  bool _destroyStarted = false;
};
