#pragma once

#include "engine/core/Handle.h"
#include "game/battle/weapons/BulletController.h"

namespace engine {
class ParticleSystem;
}
namespace platform::room {
class RpcCall;
}

// The Tesla's stun shot: flies straight at the skill speed over the skill range on its owner's
// copy. The first thing it meets takes the skill damage: a tank is also stunned for the Tesla's
// skill duration, a prop shows the stun effect. Every copy then shows the stun flash and stops.
class TeslaSecondaryBulletController final : public BulletController {
 public:
  TeslaSecondaryBulletController();

  // Template value: the flying shot.
  void SetBulletParticle(engine::ParticleSystem* particle);

  engine::ParticleSystem* GetBulletParticle() const;
  engine::ParticleSystem* GetHitEffect() const;
  float GetCurrDistance() const { return _currDistance; }

 protected:
  void Start() override;
  void OnCollision(engine::Collider& other) override;
  void FlightStep(float deltaTime) override;

 private:
  using RpcCall = platform::room::RpcCall;

  float SkillDuration() const;
  void SendStunEffect();
  void StopShot();
  void RpcSpawnLightningStunEffect(const RpcCall& call);
  void RpcBulletFinish(const RpcCall& call);

  engine::Handle<engine::ParticleSystem> _bulletParticle;
  engine::Handle<engine::ParticleSystem> _hitEffect;
  float _currDistance = 0;
};
