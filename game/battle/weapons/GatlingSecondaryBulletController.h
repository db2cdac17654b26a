#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/ExplosionController.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Gatling's sticky mine: lobbed on a ballistic path, it lands or sticks to the first tank or
// prop it touches, and explodes 2 s after that first contact. A landed mine keeps its trigger on,
// so a tank or prop that touches it before the explosion takes it along; a stuck one does not.
class GatlingSecondaryBulletController final : public BulletController {
 public:
  static constexpr float _fuseSeconds = 2;
  static constexpr float _explosionRadius = 1.25f;
  static constexpr float _removeSeconds = 3;

  struct Parts {
    engine::GameObject* mineObject = nullptr;
    ExplosionController* mineExplosion = nullptr;
    engine::AudioSource* explosionSfx = nullptr;
    engine::AudioSource* landingSfx = nullptr;
    engine::AudioSource* warningSfx = nullptr;
    engine::ParticleSystem* mineWarningEffect = nullptr;
    engine::ParticleSystem* mineAreaEffect = nullptr;
  };

  GatlingSecondaryBulletController();

  // Template values.
  void SetParts(const Parts& parts);

  bool GetIsExplosion() const { return _isExplosion; }
  engine::GameObject* GetMineObject() const { return _mineObject.Get(); }
  engine::ParticleSystem* GetMineExplosionEffect() const { return _mineExplosionEffect.Get(); }
  engine::ParticleSystem* GetMineWarningEffect() const { return _mineWarningEffect.Get(); }
  engine::ParticleSystem* GetMineAreaEffect() const { return _mineAreaEffect.Get(); }
  engine::AudioSource* GetWarningSfx() const { return _warningSfx.Get(); }
  ExplosionController* GetMineExplosion() const { return _mineExplosion.Get(); }

  void RemoveMine();

 protected:
  void Start() override;
  void OnHitEffect() override;
  void OnCollision(engine::Collider& coll) override;

 private:
  using RpcCall = platform::room::RpcCall;

  // The object a mine sticks to: the nearest networked object at or above the touched collider.
  static platform::room::NetworkView* StickTarget(engine::Collider& coll);
  void StickTo(platform::room::NetworkView& target, const engine::Vector3& localPos);
  engine::Routine Fuse();
  engine::Routine RemoveMineLater();
  void StartWarning();
  void RpcPlayLandingSfx(const RpcCall& call);
  void RpcStick(const RpcCall& call, int32_t viewId, const engine::Vector3& localPos);
  void RpcExplosionBullet(const RpcCall& call);

  engine::Handle<engine::GameObject> _mineObject;
  engine::Handle<ExplosionController> _mineExplosion;
  engine::Handle<engine::ParticleSystem> _mineExplosionEffect;
  engine::Handle<engine::AudioSource> _explosionSfx;
  engine::Handle<engine::AudioSource> _landingSfx;
  engine::Handle<engine::AudioSource> _warningSfx;
  engine::Handle<engine::ParticleSystem> _mineWarningEffect;
  engine::Handle<engine::ParticleSystem> _mineAreaEffect;
  bool _isExplosion = false;
};
