// TankController: the public skill (use, cool time, timed effects, grenade) and the hit rewards.
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/GrenadeController.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/GameManager.h"
#include "game/match/PropHealthController.h"
#include "game/match/StageController.h"
#include "game/ui/battle/CharacterHudController.h"
#include "game/ui/battle/GameHudController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"

namespace {

using platform::room::protocol::RpcTarget;

constexpr const char* kLogTag = "tank";
constexpr float kGrenadeReachMargin = 0.5f;  // world units beyond the skill's range
// Taken from GrenadeController itself, so the damage wait and the grenade's own flight time cannot
// drift apart when that value is changed.
constexpr float kGrenadeFlightTime = GrenadeController::_flightTime;
constexpr float kGoldRushDamagePerCoin = 20.0f;
constexpr const char* kPracticeTargetTag = "PropTankTag";

// Counts a skill timer down while it runs; true in the step it runs out.
bool RunsOut(float& timer, float deltaTime) {
  // A timer at or below zero counts as stopped, so the end is reported once. With 0.02 left and a
  // step of 0.05 the timer goes to -0.03 and the call returns true; the next call stops here and
  // returns false.
  if (timer <= 0) return false;
  timer -= deltaTime;
  return timer <= 0;
}

// Relies on the skill enumerators forming one unbroken run from AttackUp to None. None is accepted
// because the timers send it when an effect ends.
bool IsSkillValue(int type) {
  return type >= static_cast<int>(PublicSkillType::AttackUp) &&
         type <= static_cast<int>(PublicSkillType::None);
}

// One NaN or infinite component is enough to reject the whole position.
bool IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ShowCenterAlert(const std::string& key) {
  GameHudController* hud = GameHudController::_instance;
  if (hud == nullptr) return;
  LocalizationManager* texts = LocalizationManager::_instance;
  // Without a localization manager or a text for the key, the key itself is shown, so the alert is
  // never silently dropped here.
  std::optional<std::string> text = texts != nullptr ? texts->GetLocalizedString(key) : std::nullopt;
  hud->SetOnCenterAlretText(text.value_or(key));
}

// The nearest live tank other than `self` strictly within reach; of equal distances the earlier in the list.
TankController* FindGrenadeTarget(const TankController& self, float reach) {
  GameManager* match = GameManager::_instance;
  if (match == nullptr) return nullptr;
  const engine::Vector3 from = self.GetTransform().Position();
  TankController* best = nullptr;
  // Starting at reach lets the single strict comparison below do two jobs, range limit and nearest
  // pick. With a reach of 10.5, a tank at 10.5 is ignored, one at 8 is taken, and a later one also
  // at 8 does not replace it.
  float bestDistance = reach;
  for (const engine::Handle<TankController>& entry : match->GetTankList()) {
    TankController* tank = entry.Get();
    // Entries are handles and may be empty, and the list can contain the thrower itself.
    if (tank == nullptr || tank == &self || tank->IsDestroying()) continue;
    // Spectators and tanks hidden by a resurrection are no targets.
    if (tank->GetTankType() == TankType::Observer || tank->GetTankState() == TankState::Destroyed) continue;
    const float distance = engine::Vector3::Distance(from, tank->GetTransform().Position());
    if (distance < bestDistance) {
      best = tank;
      bestDistance = distance;
    }
  }
  return best;
}

// The practice arena's nearest target tank within reach, by the same rule.
PropHealthController* FindPracticeTarget(const engine::Vector3& from, float reach) {
  PropHealthController* best = nullptr;
  float bestDistance = reach;
  for (engine::GameObject* object : engine::World::Current().FindGameObjectsWithTag(kPracticeTargetTag)) {
    auto* prop = object->GetComponent<PropHealthController>();
    if (prop == nullptr) continue;
    const float distance = engine::Vector3::Distance(from, object->GetTransform().Position());
    if (distance < bestDistance) {
      best = prop;
      bestDistance = distance;
    }
  }
  return best;
}

// The grenade lands after its flight; the damage takes the thrower's multiplier of that moment.
engine::Routine GrenadeHitsTank(engine::Handle<TankController> thrower, engine::Handle<TankController> target,
                                float stat) {
  // Both tanks are held by handle because either may disappear during the wait, so they are
  // checked again before use. The stat was fixed at the throw but the ratio is read now: a stat of
  // 100 with a ratio of 1.5 at landing deals 150, even if the boost began after the throw. The
  // rewards follow only when AttackByEnemy returns true.
  co_await engine::WaitForSeconds(kGrenadeFlightTime);
  if (!thrower.IsAlive() || !target.IsAlive()) co_return;
  const float damage = stat * thrower->GetPowerUpRatio();
  if (target->AttackByEnemy(damage, thrower->GetOwner())) thrower->ProcessAttack(damage);
}

// Same timing as GrenadeHitsTank, but without ProcessAttack, so this routine adds nothing to total
// damage, vampiric healing or gold rush coins.
engine::Routine GrenadeHitsProp(engine::Handle<TankController> thrower,
                                engine::Handle<PropHealthController> target, float stat) {
  co_await engine::WaitForSeconds(kGrenadeFlightTime);
  if (!thrower.IsAlive() || !target.IsAlive()) co_return;
  target->AddDamage(stat * thrower->GetPowerUpRatio(), thrower->GetOwner(), true);
}

}  // namespace

// The cool time counts upwards, so the skill is ready once _currentSkillCoolTime has reached
// _publicSkillCoolTime. It is reset only after StartPublicSkill succeeds; a refused use, such as
// healing at full hp or a grenade without a target, keeps the charge.
bool TankController::UsePublicSkill() {
  if (_tankState == TankState::Stun || _tankState == TankState::Destroyed) return false;
  if (_currentSkillCoolTime < _publicSkillCoolTime || _equippedPublicSkill == PublicSkillType::None)
    return false;
  if (!StartPublicSkill(GameConfig::GetPublicSkillStat(_equippedPublicSkill))) return false;
  _currentSkillCoolTime = 0;
  return true;
}

// Applies the equipped skill at its level and returns whether it was really used. The timed skills
// only set their state and duration here; UpdatePublicSkillTimers ends most of them. A second use
// overwrites ratio and duration, it does not add to them.
bool TankController::StartPublicSkill(const PublicSkillStat& stat) {
  const int level = _equippedPublicSkillLevel;
  const PublicSkillType type = _equippedPublicSkill;
  switch (type) {
    case PublicSkillType::AttackUp:
      _powerUpRatio = stat.GetStat(level);
      _powerUpDuration = stat.GetDuration(level);
      SendPublicSkillIcon(type);
      SendPublicSkillEffect(type, _powerUpDuration);
      return true;
    case PublicSkillType::SpeedUp:
      _speedUpRatio = stat.GetStat(level);
      _speedUpDuration = stat.GetDuration(level);
      SendPublicSkillIcon(type);
      SendPublicSkillEffect(type, _speedUpDuration);
      return true;
    case PublicSkillType::CoolTimeRecharge:
      // Refusing before anything is changed or sent keeps the charge for a moment when it is of
      // use.
      if (_sp == _maxSp) {
        ShowCenterAlert("Game_Skill_02");
        return false;
      }
      _sp = _maxSp;
      SendPublicSkillEffect(type, 0);
      return true;
    case PublicSkillType::UnlimitBullet:
      _unlimitedBulletDuration = stat.GetDuration(level);
      if (TankWeaponController* weapon = GetTankWeapon()) weapon->ReloadPrimaryWeapon();
      SendPublicSkillIcon(type);
      return true;
    case PublicSkillType::Invincibility:
      _invincibleTime = stat.GetDuration(level);
      SendPublicSkillIcon(type);
      return true;
    case PublicSkillType::Heal:
      if (_hp == _maxHp) {
        ShowCenterAlert("Game_Skill_01");
        return false;
      }
      // No hp is given here; UpdatePublicSkillTimers pays it out step by step while this timer
      // runs.
      _healDuration = stat.GetDuration(level);
      SendPublicSkillIcon(type);
      SendPublicSkillEffect(type, 0);
      return true;
    case PublicSkillType::Stealth:
      // The owner's own look is set directly, because SendOnOffStealth goes to the other clients
      // only.
      if (TankColorController* color = GetTankColorController()) color->SetStealth(true, true);
      _stealthDuration = stat.GetDuration(level);
      SendOnOffStealth(true);
      SendPublicSkillIcon(type);
      return true;
    case PublicSkillType::Grenade:
      return ThrowGrenade(stat);
    case PublicSkillType::Vampiric:
      _vampiricDuration = stat.GetDuration(level);
      SendPublicSkillIcon(type);
      SendPublicSkillEffect(type, _vampiricDuration);
      return true;
    case PublicSkillType::Resurrection:  // passive: spent by the death decision
    case PublicSkillType::None:
      return false;
  }
  return false;
}

// Picks a target at once and fixes the hit at the throw: the routine holds the target, not its
// position, so a tank that moves during the flight is still hit. Tanks go first, and practice
// targets are searched only in Practice mode when no tank is in reach.
bool TankController::ThrowGrenade(const PublicSkillStat& stat) {
  const int level = _equippedPublicSkillLevel;
  const float reach = stat.GetRange(level) + kGrenadeReachMargin;
  const float damage = stat.GetStat(level);
  TankModelController* model = GetTankModel();
  engine::Transform* barrel = model != nullptr ? model->GetBarrelTransform() : nullptr;
  // The barrel is only the visible starting point. Reach is measured from the tank's own position,
  // in both searches.
  const engine::Vector3 start = barrel != nullptr ? barrel->Position() : GetTransform().Position();

  if (TankController* target = FindGrenadeTarget(*this, reach)) {
    // The Rpc carries the two points of the flight to all clients, while the damage routine is
    // started on this client alone, so the hit is not dealt once per client.
    SendShootGrenade(start, target->GetTransform().Position());
    StartCoroutine(GrenadeHitsTank(this, target, damage));
    return true;
  }
  StageController* stage = StageController::_instance;
  if (stage != nullptr && stage->GetGameMode() == StageController::GameMode::Practice) {
    if (PropHealthController* prop = FindPracticeTarget(GetTransform().Position(), reach)) {
      SendShootGrenade(start, prop->GetTransform().Position());
      StartCoroutine(GrenadeHitsProp(this, prop, damage));
      return true;
    }
  }
  // With nobody in reach the player sees the area effect and an alert, and the false result leaves
  // the cool time untouched.
  if (EffectManager* effects = EffectManager::_instance) effects->PlayGrenadeAreaEffect(GetTransform());
  ShowCenterAlert("Game_Skill_03");
  return false;
}

void TankController::AdvancePublicSkillCoolTime(float deltaTime) {
  // Counting stops once the limit is reached. The last step may overshoot it slightly, which does
  // no harm since UsePublicSkill only asks whether the value is still below the limit. Observers
  // do not charge.
  if (_currentSkillCoolTime < _publicSkillCoolTime && _tankType != TankType::Observer) {
    _currentSkillCoolTime += deltaTime;
  }
}

// Runs each timer down by one step and undoes its effect in the step it ends. The effects are
// independent, so several can run or end in the same call.
void TankController::UpdatePublicSkillTimers(float deltaTime) {
  if (RunsOut(_powerUpDuration, deltaTime)) {
    // 1 is the neutral multiplier; leaving the old ratio would make the boost permanent.
    _powerUpRatio = 1;
    SendPublicSkillIcon(PublicSkillType::None);
  }
  if (RunsOut(_speedUpDuration, deltaTime)) {
    _speedUpRatio = 1;
    SendPublicSkillIcon(PublicSkillType::None);
  }
  if (RunsOut(_unlimitedBulletDuration, deltaTime)) SendPublicSkillIcon(PublicSkillType::None);
  // Healing does not use RunsOut, because it has to act in each step of its run and not just at
  // the end.
  if (_healDuration > 0) {
    _healDuration -= deltaTime;
    const PublicSkillStat& heal = GameConfig::GetPublicSkillStat(PublicSkillType::Heal);
    const float duration = heal.GetDuration(_equippedPublicSkillLevel);
    if (_tankState != TankState::Destroyed && duration > 0) {
      // The stat is a share of full hp spread evenly over the duration. With 1000 max hp, a stat
      // of 0.3 and 3 seconds, that is 100 hp per second, or 5 hp in a step of 0.05. A zero
      // duration is kept out of the division, and a destroyed tank gets no hp although its timer
      // runs on.
      AddHp(_maxHp * heal.GetStat(_equippedPublicSkillLevel) / duration * deltaTime);
    }
    if (_healDuration <= 0) SendPublicSkillIcon(PublicSkillType::None);
  }
  if (RunsOut(_stealthDuration, deltaTime)) {
    if (TankColorController* color = GetTankColorController()) color->SetStealth(false, true);
    SendOnOffStealth(false);
    SendPublicSkillIcon(PublicSkillType::None);
  }
  if (RunsOut(_vampiricDuration, deltaTime)) SendPublicSkillIcon(PublicSkillType::None);
}

void TankController::SetStealthTime(float seconds) {
  // Only a stealth with more than 0.01 seconds left is changed, so this call cannot put a tank
  // into stealth.
  if (_stealthDuration > 0.01f) _stealthDuration = seconds;
}

// Shared entry for the rewards of a hit that counted. The sanity check stands before all three
// uses, since one NaN added to the running total would stay in it.
void TankController::ProcessAttack(float damage) {
  // Damage is this client's own figure; a broken one must not spoil the match report.
  if (!std::isfinite(damage) || damage < 0) return;
  GameData::_currentGameTotalDamage += damage;
  ProcessVampiric(damage);
  ProcessGoldRush(damage);
}

void TankController::ProcessVampiric(float damage) {
  // A shell that lands after its tank died heals nothing.
  if (_vampiricDuration <= 0 || _tankState == TankState::Destroyed) return;
  // The stat is the share of damage returned as hp: at 0.2, a hit of 50 heals 10.
  AddHp(GameConfig::GetPublicSkillStat(PublicSkillType::Vampiric).GetStat(_equippedPublicSkillLevel) *
        damage);
}

void TankController::ProcessGoldRush(float damage) {
  if (!GameData::_isGoldRush) return;
  // The cast drops the fraction, and the rest is not carried to the next hit: 50 damage gives 2
  // coins, and two hits of 15 give none.
  const int coins = static_cast<int>(damage / kGoldRushDamagePerCoin);
  GameData::_currentGameGoldRushCount += coins;
  if (engine::ParticleSystem* effect = _goldRushEffect.Get()) effect->Emit(coins);
  if (engine::AudioSource* sfx = _goldRushSfx.Get()) sfx->PlayOneShot(sfx->GetClip());
}

// Sending to All includes this client, so the owner's icon is set through the same handler as
// everybody else's. None is sent when an effect ends.
void TankController::SendPublicSkillIcon(PublicSkillType type) {
  if (platform::room::NetworkView* view = GetNetworkView()) {
    view->Rpc("RpcPlayPublicSkillIcon", RpcTarget::All, static_cast<int32_t>(type));
  }
}

void TankController::SendPublicSkillEffect(PublicSkillType type, float duration) {
  if (platform::room::NetworkView* view = GetNetworkView()) {
    view->Rpc("RpcPlayPublicSkillEffect", RpcTarget::All, static_cast<int32_t>(type), duration);
  }
}

void TankController::SendShootGrenade(const engine::Vector3& start, const engine::Vector3& target) {
  if (platform::room::NetworkView* view = GetNetworkView()) {
    view->Rpc("RpcShootGrenade", RpcTarget::All, start, target);
  }
}

void TankController::RegisterPublicSkillRpcs() {
  // The names must match the strings in the Send methods exactly, and the lambda parameters follow
  // the order and types of the arguments sent there.
  RegisterRpc("RpcPlayPublicSkillIcon",
              [this](const RpcCall& call, int32_t type) { RpcPlayPublicSkillIcon(call, type); });
  RegisterRpc("RpcPlayPublicSkillEffect", [this](const RpcCall& call, int32_t type, float duration) {
    RpcPlayPublicSkillEffect(call, type, duration);
  });
  RegisterRpc("RpcShootGrenade", [this](const RpcCall& call, engine::Vector3 start, engine::Vector3 target) {
    RpcShootGrenade(call, start, target);
  });
}

void TankController::RpcPlayPublicSkillIcon(const RpcCall& call, int type) {
  if (!AcceptOwnerCall(call)) return;
  // The type arrives as a plain integer, so its range is checked before the cast to the enum.
  if (!IsSkillValue(type)) {
    engine::Log::Warning(kLogTag, "RpcPlayPublicSkillIcon: unknown skill " + std::to_string(type));
    return;
  }
  if (CharacterHudController* hud = GetTankHud()) hud->SetPublicSkillIcon(static_cast<PublicSkillType>(type));
}

void TankController::RpcPlayPublicSkillEffect(const RpcCall& call, int type, float duration) {
  if (!AcceptOwnerCall(call)) return;
  // Zero is a valid duration: CoolTimeRecharge and Heal send it.
  if (!IsSkillValue(type) || !std::isfinite(duration) || duration < 0) {
    engine::Log::Warning(kLogTag, "RpcPlayPublicSkillEffect: bad skill or duration");
    return;
  }
  if (EffectManager* effects = EffectManager::_instance) {
    effects->PlayPublicSkillEffect(static_cast<PublicSkillType>(type), GetTransform(), duration);
  }
}

void TankController::RpcShootGrenade(const RpcCall& call, const engine::Vector3& start,
                                     const engine::Vector3& target) {
  if (!AcceptOwnerCall(call)) return;
  if (!IsFinite(start) || !IsFinite(target)) {
    engine::Log::Warning(kLogTag, "RpcShootGrenade: non-finite position");
    return;
  }
  GrenadeController::ShootGrenede(start, target);
}
