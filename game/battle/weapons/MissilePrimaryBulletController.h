#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/battle/weapons/BulletController.h"
#include "game/battle/weapons/ExplosionController.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Missile's missile, of the primary shot and of the barrage: flies its ballistic path and
// explodes at the first contact with a tank, shield, prop or wall, hurting everything within
// radius 1. Other triggers only flash it; it flies on.
class MissilePrimaryBulletController final : public BulletController {
 public:
  static constexpr float _explosionRadius = 1;

  struct Parts {
    ExplosionController* explosionCtrl = nullptr;
    engine::Renderer* bulletRenderer = nullptr;
    engine::ParticleSystem* backTrailEffect = nullptr;
    engine::AudioSource* explosionAudio = nullptr;
  };

  MissilePrimaryBulletController();

  // Template values.
  void SetParts(const Parts& parts);

  engine::Renderer* GetBulletRenderer() const;
  engine::ParticleSystem* GetBulletDestroyEffect() const;
  ExplosionController* GetExplosion() const { return _explosionCtrl.Get(); }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnHitEffect() override;
  void OnCollision(engine::Collider& coll) override;

 private:
  using RpcCall = platform::room::RpcCall;

  void RpcExplosionBullet(const RpcCall& call);

  engine::Handle<ExplosionController> _explosionCtrl;
  engine::Handle<engine::ParticleSystem> _bulletDestroyEffect;
  engine::Handle<engine::Renderer> _bulletRenderer;
  engine::Handle<engine::ParticleSystem> _backTrailEffect;
  engine::Handle<engine::AudioSource> _explosionAudio;
  engine::Vector3 _oldPos;
};
