#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/weapons/BulletController.h"

namespace engine {
class AudioSource;
class Renderer;
}  // namespace engine
namespace platform::room {
class RpcCall;
}
class PropHealthController;

// The Destroyer's piercing skill shell: flies straight ahead on its owner's copy, damages each tank
// and prop it passes through once, and stops at the first shield, wall or other solid obstacle.
// Every copy flashes at each contact; triggers of other kinds (bushes, pick-ups) are passed by.
class DestroyerSecondaryBulletController final : public BulletController {
 public:
  DestroyerSecondaryBulletController();

  // Template values: the visible body, its trail and the contact sound.
  void SetShellLook(engine::Renderer* bulletRenderer, engine::ParticleSystem* backTrail,
                    engine::AudioSource* contactSfx);

  engine::ParticleSystem* GetHitBlinkEffect() const;
  engine::ParticleSystem* GetGroundHitEffect() const;
  engine::Renderer* GetBulletRenderer() const;

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnHitEffect() override;
  void OnCollision(engine::Collider& coll) override;
  void FlightStep(float deltaTime) override;

 private:
  using RpcCall = platform::room::RpcCall;

  // Moves the owner's shell along its way, taking every solid it passes on the way in order.
  void Sweep(float length);
  // Each collider counts once per shell, whether the sweep or the trigger met it first.
  bool FirstContact(engine::Collider& other);
  void Stop();
  void RpcExplosionBullet(const RpcCall& call);

  engine::Handle<engine::Renderer> _bulletRenderer;
  engine::Handle<engine::ParticleSystem> _backTrailEffect;
  engine::Handle<engine::ParticleSystem> _hitBlinkEffect;
  engine::Handle<engine::ParticleSystem> _groundHitEffect;
  engine::Handle<engine::AudioSource> _contactSfx;
  std::vector<engine::Handle<engine::Collider>> _metColliders;
  std::vector<engine::Handle<TankController>> _hitTanks;
  std::vector<engine::Handle<PropHealthController>> _hitProps;
};
