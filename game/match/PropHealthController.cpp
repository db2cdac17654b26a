/*
 * Carries a hit from the attacking client to the prop's owner and the outcome back to the other
 * clients. AddDamage sends the RPC and draws local feedback; RpcAddDamage lowers _hp on the owner
 * and calls Break at zero. FixedUpdate then counts _currentRegenTime there until Regenerate. Other
 * clients follow through OnReadState, which compares the streamed _isActive with their own.
 * ShowStanding and ShowHp bring the scene parts in line with _isActive and _hp, so a change to
 * either field needs its matching call.
 */
#include "game/match/PropHealthController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/tank/EffectManager.h"
#include "game/data/GameData.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"
#include "platform/room/client/StateReader.h"
#include "platform/room/client/StateWriter.h"
#include "platform/room/protocol/ProtocolTypes.h"

using platform::room::RoomPlayer;

namespace {

// The general number format: no trailing zeros.
std::string NumberText(float value) {
  // %g keeps six significant digits: 62.5 gives "62.5", 100 gives "100" and 1234567 gives
  // "1.23457e+06", so 32 bytes hold any float.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace
using platform::room::protocol::RpcTarget;

PropHealthController::PropHealthController() : PropHealthController(Settings{}) {}

PropHealthController::PropHealthController(const Settings& settings)
    : _propType(settings.propType),
      _isActive(settings.isActive),
      _maxHp(settings.maxHp),
      _hp(settings.maxHp),
      _visibleTime(settings.visibleTime),
      _currentVisibleTime(settings.visibleTime),
      _regenTime(settings.regenTime),
      _isAllowStun(settings.isAllowStun) {
  // The registered names must match the strings that AddDamage and Break pass to Rpc, and the
  // lambda parameters must keep the order of the arguments sent there.
  RegisterRpc("RpcAddDamage",
              [this](const RpcCall& call, float amount, bool withHitSfx, const RoomPlayer& attacker) {
                RpcAddDamage(call, amount, withHitSfx, attacker);
              });
  RegisterRpc("RpcWoodBoxBroken", [this](const RpcCall& call) { RpcWoodBoxBroken(call); });
}

void PropHealthController::SetParts(std::vector<engine::Renderer*> renderers,
                                    std::vector<engine::Collider*> colliders) {
  // The raw pointers become handles, which ShowStanding checks one by one before use. A second
  // call replaces the earlier lists.
  _renderers.assign(renderers.begin(), renderers.end());
  _colliders.assign(colliders.begin(), colliders.end());
}

void PropHealthController::SetSounds(engine::AudioSource* hitSfx, engine::AudioSource* destroySfx,
                                     engine::ParticleSystem* destroyEffect) {
  _hitSfx = hitSfx;
  _destroySfx = destroySfx;
  _destroyEffect = destroyEffect;
}

void PropHealthController::SetDisplay(const Display& display) {
  _hpGaugeUI = display.hpGaugeUI;
  _hpGaugeImage = display.hpGaugeImage;
  _hpText = display.hpText;
  _regenUI = display.regenUI;
  _regenGaugeImage = display.regenGaugeImage;
  _baseDamageTextObj = display.damageTextTemplate;
}

void PropHealthController::SetStunEffect(engine::GameObject* stunEffect) {
  _stunEffect = stunEffect;
  if (stunEffect != nullptr) stunEffect->SetActive(false);
}

// ShowStanding reaches only parts that are already set, so a prop placed broken needs SetParts and
// SetDisplay to have run before this.
void PropHealthController::Awake() {
  _hp = _maxHp;
  // A prop placed broken shows so from the start.
  if (!_isActive) ShowStanding(false);
}

void PropHealthController::Start() {
  // An effect handed in through SetStunEffect wins; one is spawned only when none is there.
  // Without an EffectManager the prop stays without one and PlayStunEffect does nothing.
  if (_isAllowStun && !_stunEffect) CreateStunEffect();
  ShowHp();
  if (_visibleTime > 0) RestartHpBar();
}

void PropHealthController::CreateStunEffect() {
  EffectManager* effects = EffectManager::_instance;
  if (effects == nullptr) return;
  SetStunEffect(
      EffectManager::SpawnChild(effects->_stunEffectPrefab, GetTransform(), engine::Vector3(0, 1.5f, 0)));
}

// Leaves _hp alone: the new value reaches this client with the streamed state, or through
// RpcAddDamage if it owns the prop. The number and the hp bar appear at once, without waiting for
// the owner.
void PropHealthController::AddDamage(float amount, const RoomPlayer& attacker, bool withHitSfx) {
  if (platform::room::NetworkView* view = GetNetworkView()) {
    view->Rpc("RpcAddDamage", RpcTarget::MasterClient, amount, withHitSfx, attacker);
  }
  // Numbers of hits in quick succession come at least 0.1 s apart; the delay does not add up.
  StartCoroutine(DamageNumberAfter(_damageDisplayDelay, amount));
  // Set, not added to: with no delay pending, three hits in one frame wait 0, 0.1 and 0.1 s.
  // FixedUpdate runs the delay back down to zero.
  _damageDisplayDelay = _damageNumberGap;
  if (_visibleTime > 0) {
    // The time must be refilled before the restart, because HpBarFor counts down whatever is left
    // in this field.
    _currentVisibleTime = _visibleTime;
    RestartHpBar();
  }
}

void PropHealthController::RpcAddDamage(const RpcCall& call, float amount, bool withHitSfx,
                                        const RoomPlayer& /*attacker*/) {
  if (!IsMine()) return;
  // A NaN would pass through clamp and stay in _hp, where the test for zero is false from then on,
  // so the prop could never break. A negative amount would heal.
  if (!std::isfinite(amount) || amount < 0) {
    engine::Log::Warning("[[Prop]] damage dropped: " + std::to_string(amount));
    return;
  }
  // A prop already at zero ignores further hits, so they neither call Break again nor set the
  // regeneration clock back.
  if (_hp <= 0) return;
  // Damage beyond what is left is cut off: 30 hp minus 50 gives 0, not -20, and the prop breaks.
  _hp = std::clamp(_hp - amount, 0.0f, _maxHp);
  ShowHp();
  if (withHitSfx) PlayHitSfx();
  // The breaker is whoever sent the hit, whatever the call names.
  if (_hp <= 0) Break(call.Sender());
}

void PropHealthController::Break(const RoomPlayer& attacker) {
  // The RPC, the effects and the callback belong to the change from standing to broken, so they
  // are skipped when the prop is already down. Only the owner gets here, hence _hpRunOutCallback
  // runs on no other client.
  if (_isActive) {
    if (_propType == PropType::WoodBox) {
      // Addressed to the breaker alone, because the count it raises is kept in that client's own
      // GameData.
      if (platform::room::NetworkView* view = GetNetworkView()) view->Rpc("RpcWoodBoxBroken", attacker);
    }
    PlayBreakLook();
    if (_hpRunOutCallback) _hpRunOutCallback();
  }
  _isActive = false;
  _currentRegenTime = 0;
  ShowStanding(false);
}

void PropHealthController::RpcWoodBoxBroken(const RpcCall& call) {
  // The count rises only on the word of the prop's owner, so a call sent by another player changes
  // nothing.
  if (!call.SentByOwner()) {
    engine::Log::Warning("[[Prop]] RpcWoodBoxBroken dropped: not sent by the master client");
    return;
  }
  ++GameData::_currentGameWoodBoxDestroyCount;
}

void PropHealthController::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  // Stands before the early return because damage numbers are spaced out on each client, while the
  // prop stands as well as while it is broken.
  _damageDisplayDelay = std::max(_damageDisplayDelay - step, 0.0f);
  if (_isActive) return;
  // Only the owner advances the clock. The others draw the gauge from the value last read in
  // OnReadState.
  if (IsMine()) {
    _currentRegenTime += step;
    // The prop returns on the first step that goes past _regenTime. With a _regenTime of 0 that is
    // the first step after the break, and the gauge test below avoids a division by zero.
    if (_currentRegenTime > _regenTime) return Regenerate();
  }
  if (engine::Image* gauge = _regenGaugeImage.Get(); gauge && _regenTime > 0) {
    gauge->SetFillAmount(_currentRegenTime / _regenTime);
  }
}

void PropHealthController::Regenerate() {
  _isActive = true;
  // _hp must be full again before ShowHp draws it, and RpcAddDamage would ignore hits if it stayed
  // at zero.
  _hp = _maxHp;
  ShowStanding(true);
  ShowHp();
  if (_regenCallback) _regenCallback();
}

// Switches between two looks: standing shows the hp bar, renderers and colliders, broken shows the
// regeneration display instead. Parts that are not set are skipped.
void PropHealthController::ShowStanding(bool standing) {
  if (engine::GameObject* bar = _hpGaugeUI.Get()) bar->SetActive(standing);
  if (engine::GameObject* regen = _regenUI.Get()) regen->SetActive(!standing);
  for (const auto& renderer : _renderers) {
    if (engine::Renderer* r = renderer.Get()) r->SetEnabled(standing);
  }
  for (const auto& collider : _colliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(standing);
  }
}

void PropHealthController::PlayBreakLook() {
  if (engine::ParticleSystem* effect = _destroyEffect.Get()) effect->Play();
  if (engine::AudioSource* sfx = _destroySfx.Get()) sfx->Play();
}

void PropHealthController::PlayHitSfx() {
  if (engine::AudioSource* sfx = _hitSfx.Get()) sfx->PlayOneShot(sfx->GetClip());
}

void PropHealthController::PlayStunEffect(float stunDuration) {
  if (!_isAllowStun || !_stunEffect || !std::isfinite(stunDuration)) return;
  _stunEffect->SetActive(true);
  StartCoroutine(StunEffectFor(stunDuration));
}

engine::Routine PropHealthController::StunEffectFor(float seconds) {
  // The handle is looked up again after the wait, since the effect object may be gone by then.
  co_await engine::WaitForSeconds(seconds);
  // Overlapping stuns each run their own wait; the first to end switches the effect off.
  if (engine::GameObject* effect = _stunEffect.Get()) effect->SetActive(false);
}

bool PropHealthController::GetIsStunShown() const {
  engine::GameObject* effect = _stunEffect.Get();
  return effect != nullptr && effect->ActiveSelf();
}

// OnReadState must read the same three values in the same order and types.
void PropHealthController::OnWriteState(platform::room::StateWriter& writer) {
  writer.Write(_isActive);
  writer.Write(_hp);
  writer.Write(_currentRegenTime);
}

void PropHealthController::OnReadState(platform::room::StateReader& reader) {
  // Reading into locals first means that a state cut short changes nothing on the prop.
  bool isActive = _isActive;
  float hp = _hp;
  float regenTime = _currentRegenTime;
  if (!reader.Read(isActive) || !reader.Read(hp) || !reader.Read(regenTime)) return;
  // The look changes only when the flag differs, so repeated states do not replay the break
  // effect.
  if (isActive != _isActive) {
    _isActive = isActive;
    if (!isActive) PlayBreakLook();
    ShowStanding(isActive);
  }
  // A value that is not finite is dropped and the last good one kept; the hp below is also clamped
  // to 0 to _maxHp.
  if (std::isfinite(regenTime)) _currentRegenTime = regenTime;
  if (engine::Image* gauge = _regenGaugeImage.Get(); gauge && _regenTime > 0) {
    gauge->SetFillAmount(_currentRegenTime / _regenTime);
  }
  if (std::isfinite(hp)) _hp = std::clamp(hp, 0.0f, _maxHp);
  ShowHp();
}

void PropHealthController::ShowHp() {
  _hp = std::clamp(_hp, 0.0f, _maxHp);
  // With 62.5 of 100 hp the fill is 0.625 and the text "62.5/100". A _maxHp of 0 gives an empty
  // bar instead of a division by zero.
  if (engine::Image* fill = _hpGaugeImage.Get()) fill->SetFillAmount(_maxHp > 0 ? _hp / _maxHp : 0.0f);
  if (engine::Text* text = _hpText.Get()) text->SetText(NumberText(_hp) + "/" + NumberText(_maxHp));
}

void PropHealthController::RestartHpBar() {
  // The old routine has to stop first: two of them would both subtract from _currentVisibleTime
  // and hide the bar in half the time.
  StopCoroutine(_hpBarRoutine);
  _hpBarRoutine = StartCoroutine(HpBarFor());
}

engine::Routine PropHealthController::HpBarFor() {
  if (engine::GameObject* bar = _hpGaugeUI.Get()) bar->SetActive(true);
  while (_currentVisibleTime > 0) {
    co_await engine::NextFrame();
    _currentVisibleTime -= engine::Time::DeltaTime();
  }
  if (engine::GameObject* bar = _hpGaugeUI.Get()) bar->SetActive(false);
}

engine::Routine PropHealthController::DamageNumberAfter(float delay, float amount) {
  co_await engine::WaitForSeconds(delay);
  engine::GameObject* bar = _hpGaugeUI.Get();
  if (bar == nullptr || _baseDamageTextObj.empty()) co_return;
  engine::GameObject* number = GetWorld().Templates().Instantiate(_baseDamageTextObj);
  if (number == nullptr) co_return;
  engine::Transform& transform = number->GetTransform();
  // The template's own local position is read before the new parent is set and put back
  // afterwards, so the number starts at the template's place inside the bar.
  const engine::Vector3 local = transform.LocalPosition();
  transform.SetParent(&bar->GetTransform(), false);
  transform.SetLocalPosition(local);
  transform.SetLocalScale(engine::Vector3::One());
  if (auto* text = number->GetComponentInChildren<engine::Text>(true)) {
    text->SetEnabled(true);
    text->SetText(NumberText(amount));
  }
  engine::Tweens& tweens = GetWorld().Service<engine::Tweens>();
  // The number grows to 1.5 times its size in 0.1 s and shrinks back in another 0.1 s, while the
  // move below runs alongside.
  tweens.Scale(transform, engine::Vector3(1.5f, 1.5f, 1.5f), 0.1f,
               {.ease = engine::Ease::OutQuad, .onComplete = [&tweens, &transform] {
                  tweens.Scale(transform, engine::Vector3::One(), 0.1f);
                }});
  engine::Handle<engine::GameObject> handle(number);
  // _damageNumberRise is the final local y, not a distance: a template at y 20 ends at 130, not
  // 150. The handle lets the last step skip a number that was already destroyed, for instance
  // along with its bar.
  tweens.MoveLocalPosition(transform, engine::Vector3(local.x, _damageNumberRise, local.z), 0.5f,
                           {.ease = engine::Ease::OutQuart, .onComplete = [handle] {
                              if (engine::GameObject* done = handle.Get()) engine::Destroy(done);
                            }});
}
