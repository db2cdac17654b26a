#pragma once

#include "engine/core/Handle.h"
#include "platform/room/client/NetworkBehaviour.h"

namespace engine {
class AudioSource;
}
namespace platform::room {
class RpcCall;
}

// A networked shield with its own hit points that absorbs hits while its object is active. The
// attacking client reports a hit to the shield's owner, which alone keeps the hit points, streams
// them and takes the shield down when they run out.
class ShieldController : public platform::room::NetworkBehaviour {
 public:
  static constexpr float _initialHp = 10000;

  ShieldController();

  // Template value.
  void SetHitSfx(engine::AudioSource* hitSfx);

  // Raises the shield with hp for duration seconds (an earlier pending end is cancelled).
  void SetOnShield(float hp, float duration);
  void DisableShield();
  // On the attacking client.
  void AttackByEnemy(float damage);
  float GetShieldHp() const { return _hp; }
  bool GetIsOn() const;

 protected:
  void Start() override;
  void OnWriteState(platform::room::StateWriter& writer) override;
  void OnReadState(platform::room::StateReader& reader) override;

 private:
  using RpcCall = platform::room::RpcCall;

  void RpcAttackByEnemy(const RpcCall& call, float damage);
  void RpcPlayHitSfx(const RpcCall& call);
  void RpcDisableShield(const RpcCall& call);

  float _hp = _initialHp;
  engine::Handle<engine::AudioSource> _hitSfx;
};
