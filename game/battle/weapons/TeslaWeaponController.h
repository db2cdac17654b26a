#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/battle/weapons/SecondaryAimGuide.h"
#include "game/battle/weapons/TankWeaponController.h"

namespace engine {
class AudioSource;
class GameObject;
class LightningBolt;
class LineRenderer;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// The Tesla tank's weapon. Each shot throws one lightning bolt at every tank and prop the attack
// area collected that a ray reaches; a bolt ending on a tank or prop damages it. Held fire at
// nothing strikes a prop straight ahead, or crackles idly around the gun. Its skill fires the stun
// shot (TeslaSecondaryBulletController). The owner decides everything; the other copies switch
// bolt slots, end points and effects as its remote calls tell them.
class TeslaWeaponController final : public TankWeaponController {
 public:
  static constexpr int kMaxSlots = 8;

  // One bolt of a shot: its line, its animated bolt and the point it ends at.
  struct BoltSlot {
    engine::LineRenderer* line = nullptr;
    engine::LightningBolt* bolt = nullptr;
    engine::Transform* endPoint = nullptr;
  };
  struct Parts {
    std::vector<BoltSlot> slots;  // at most kMaxSlots are used
    engine::Renderer* idleLightningEffectRenderer = nullptr;
    engine::GameObject* idleEffectObj = nullptr;
    engine::AudioSource* lightningSfx = nullptr;
    engine::AudioSource* lightningAttackSfx = nullptr;
  };

  TeslaWeaponController();

  // Template values.
  void SetParts(const Parts& parts);

  int GetSlotCount() const { return static_cast<int>(_bolt.size()); }
  bool IsSlotOn(int index) const;
  engine::Vector3 GetTargetPoint(int index) const;
  engine::Transform* GetEndPoint(int index) const;
  engine::ParticleSystem* GetSlotHitEffect(int index) const;
  engine::GameObject* GetIdleEffectObj() const;
  engine::GameObject* GetSecondaryGuide() const;
  engine::ParticleSystem* GetGunLightningEffect() const;
  engine::ParticleSystem* GetSecondaryGunFireEffect() const;
  int GetCurrBoltIndex() const { return _currBoltIndex; }

  void SetSecondaryWeaponAimPoint(const engine::Vector3& pos) override;
  void FireSecondaryWeapon(const engine::Vector3& startPos, const engine::Quaternion& rot) override;
  void SetOnOffSecondaryRangeEffect(bool isOn) override;
  void SetOnOffSecondaryAreaEffect(bool isOn) override;

 protected:
  void Start() override;
  void Update() override;
  void ProcessFire() override;
  void OnBulletEmpty() override;
  void OnFireWeapon() override;
  void OnFireEnd() override;

 private:
  using RpcCall = platform::room::RpcCall;

  void CreateEffects();
  void OpenShot(TankController& tank);
  // Ray from the turret anchor toward `target`; acts on what it meets first.
  void StrikeToward(TankController& tank, const engine::Vector3& target, bool propHitSfx);
  // The next bolt ends at `end`; past the last slot the target is struck without a bolt.
  void StepBolt(const engine::Vector3& end);
  void SwitchOffSlotsFrom(int first);
  void SendGunLightning(bool isOn);
  void SendIdleBolt(bool isOn);
  void StopAll();
  bool IsSlot(int index) const { return index >= 0 && index < GetSlotCount(); }

  void RpcSetOnOffLightningBoltEffect(const RpcCall& call, bool isOn, int32_t index);
  void RpcSetEndPointWorldPosition(const RpcCall& call, const engine::Vector3& pos, int32_t index);
  void RpcSetOnOffIdleBoltEffect(const RpcCall& call, bool isOn);
  void RpcSetOnOffGunLightningEffect(const RpcCall& call, bool isOn);
  void RpcPlaySecondaryGunFireEffect(const RpcCall& call);

  std::vector<engine::Handle<engine::LineRenderer>> _lightningLineRenderer;
  std::vector<engine::Handle<engine::LightningBolt>> _bolt;
  std::vector<engine::Handle<engine::GameObject>> _endPoint;
  std::vector<engine::Vector3> _targetPoint = std::vector<engine::Vector3>(kMaxSlots);
  std::vector<engine::Handle<engine::ParticleSystem>> _endPointHitEffect;
  engine::Handle<engine::Renderer> _idleLightningEffectRenderer;
  engine::Handle<engine::GameObject> _idleEffectObj;
  SecondaryAimGuide _secondaryGuide;
  int _currBoltIndex = 0;
  engine::Handle<engine::ParticleSystem> _gunLightningEffect;
  engine::Handle<engine::ParticleSystem> _secondaryGunFireEffect;
  engine::Handle<engine::AudioSource> _lightningSfx;
  engine::Handle<engine::AudioSource> _lightningAttackSfx;
  // What the owner last sent for the gun lightning, so that it is sent only on a change.
  bool _gunLightningSent = false;
  // The tanks and props struck by the current shot: each takes at most one hit per shot.
  std::vector<const void*> _struck;
};
