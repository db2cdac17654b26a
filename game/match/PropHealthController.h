#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/RoomPlayer.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Image;
class Renderer;
class Text;
}  // namespace engine
namespace platform::room {
class RpcCall;
}

// A destructible prop of the match scene with a network view that belongs to the scene. Every
// client reports its hits to the master client; the master alone keeps the hit points, breaks the
// prop, runs its regeneration clock, brings it back and streams its state to the others.
class PropHealthController : public platform::room::NetworkBehaviour {
 public:
  enum class PropType { Obstacle = 0, ChestBox = 1, WoodBox = 2 };

  // Values set on the scene object.
  struct Settings {
    PropType propType = PropType::Obstacle;
    bool isActive = true;
    float maxHp = 100;
    float regenTime = 10;
    float visibleTime = 5;  // seconds the hp bar stays after creation and each own hit; <= 0 leaves it alone
    bool isAllowStun = false;
  };
  // The optional display parts on the scene object.
  struct Display {
    engine::GameObject* hpGaugeUI = nullptr;
    engine::Image* hpGaugeImage = nullptr;
    engine::Text* hpText = nullptr;
    engine::GameObject* regenUI = nullptr;
    engine::Image* regenGaugeImage = nullptr;
    // Template of one damage number (an object with a text), placed inside the hp bar.
    std::string damageTextTemplate;
  };
  static constexpr float _damageNumberGap = 0.1f;
  static constexpr float _damageNumberRise = 130;

  PropHealthController();
  explicit PropHealthController(const Settings& settings);

  // Scene parts switched off while broken, and the optional sounds and effect.
  void SetParts(std::vector<engine::Renderer*> renderers, std::vector<engine::Collider*> colliders);
  void SetSounds(engine::AudioSource* hitSfx, engine::AudioSource* destroySfx,
                 engine::ParticleSystem* destroyEffect);
  void SetDisplay(const Display& display);
  // The prop's stun effect object, switched off until a stun.
  void SetStunEffect(engine::GameObject* stunEffect);

  // On the attacker's client: reports the hit to the master client and shows its damage number.
  void AddDamage(float amount, const platform::room::RoomPlayer& attacker, bool withHitSfx);
  void PlayStunEffect(float stunDuration);
  void PlayHitSfx();

  bool GetIsActive() const { return _isActive; }
  PropType GetPropType() const { return _propType; }
  float GetHp() const { return _hp; }
  float GetMaxHp() const { return _maxHp; }
  float GetCurrentRegenTime() const { return _currentRegenTime; }
  float GetRegenTime() const { return _regenTime; }
  bool GetIsStunShown() const;
  float GetDamageDisplayDelay() const { return _damageDisplayDelay; }
  void SetHpRunOutCallback(std::function<void()> callback) { _hpRunOutCallback = std::move(callback); }
  void SetRegenCallback(std::function<void()> callback) { _regenCallback = std::move(callback); }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnWriteState(platform::room::StateWriter& writer) override;
  void OnReadState(platform::room::StateReader& reader) override;

 private:
  using RpcCall = platform::room::RpcCall;

  void RpcAddDamage(const RpcCall& call, float amount, bool withHitSfx,
                    const platform::room::RoomPlayer& attacker);
  void RpcWoodBoxBroken(const RpcCall& call);
  void Break(const platform::room::RoomPlayer& attacker);
  void Regenerate();
  void ShowStanding(bool standing);
  void PlayBreakLook();
  void CreateStunEffect();
  engine::Routine StunEffectFor(float seconds);
  void ShowHp();
  void RestartHpBar();
  engine::Routine HpBarFor();
  engine::Routine DamageNumberAfter(float delay, float amount);

  PropType _propType;
  bool _isActive;
  float _maxHp;
  float _hp;
  float _visibleTime;
  float _currentVisibleTime;
  engine::RoutineHandle _hpBarRoutine;
  engine::Handle<engine::GameObject> _hpGaugeUI;
  engine::Handle<engine::Image> _hpGaugeImage;
  engine::Handle<engine::Text> _hpText;
  engine::Handle<engine::GameObject> _regenUI;
  engine::Handle<engine::Image> _regenGaugeImage;
  std::string _baseDamageTextObj;
  std::function<void()> _hpRunOutCallback;
  std::function<void()> _regenCallback;
  std::vector<engine::Handle<engine::Renderer>> _renderers;
  std::vector<engine::Handle<engine::Collider>> _colliders;
  float _regenTime;
  float _currentRegenTime = 0;
  engine::Handle<engine::AudioSource> _hitSfx;
  engine::Handle<engine::ParticleSystem> _destroyEffect;
  engine::Handle<engine::AudioSource> _destroySfx;
  bool _isAllowStun;
  engine::Handle<engine::GameObject> _stunEffect;
  float _damageDisplayDelay = 0;
};
