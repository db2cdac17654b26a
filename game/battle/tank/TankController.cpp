/*
 * Runs a tank on every client, with the owner's copy deciding health, timers and death while the
 * other copies follow the state stream and remote calls. A hit travels from the attacker's client
 * to the owner, which lowers the health and, at zero, broadcasts either a revival or a destruction
 * for all copies to play. The tank state ties the parts together: aiming and firing need Normal,
 * and a stun or a pull sets its own state and later gives it back. Awake loads the stats the rest
 * depends on, then Start sets up the owner's or the other kind of copy.
 */
#include "game/battle/tank/TankController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/app/shell/LocalizationManager.h"
#include "game/battle/tank/EffectManager.h"
#include "game/battle/tank/TankColorController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/tank/TankSkinController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/MammothWeaponController.h"
#include "game/battle/weapons/TankWeaponController.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/BushZoneController.h"
#include "game/match/FreeForAllStageController.h"
#include "game/match/GameManager.h"
#include "game/match/StageController.h"
#include "game/net/LogRedaction.h"
#include "game/ui/battle/CharacterHudController.h"
#include "game/ui/battle/GameHudController.h"
#include "game/ui/battle/InGameUIController.h"
#include "game/ui/battle/JoypadUIController.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RpcCall.h"

namespace {

using platform::room::RpcCall;
using platform::room::protocol::RpcTarget;

constexpr const char* kLogTag = "tank";
constexpr float kCaterpillarSpeed = 55.0f;
constexpr float kResurrectionHiddenSeconds = 2.0f;
constexpr float kResurrectionInvincibleSeconds = 2.0f;
constexpr float kSpawnEffectLife = 3.0f;
constexpr float kMoveEffectDelay = 2.0f;
constexpr float kDragStartDelay = 0.1f;
constexpr engine::Vector3 kStunMarkerPosition{0, 1.5f, 0};
constexpr engine::Vector3 kMoveEffectPosition{0, 0.2f, 0};
constexpr engine::Vector3 kTankCirclePosition{0, 0.1f, 0};
constexpr engine::Vector3 kDevBigCrownPosition{0, 2, -15};

const char* StateName(TankState state) {
  switch (state) {
    case TankState::Normal:
      return "Normal";
    case TankState::Stun:
      return "Stun";
    case TankState::Sticked:
      return "Sticked";
    case TankState::Channeling:
      return "Channeling";
    case TankState::Dash:
      return "Dash";
    case TankState::Destroyed:
      return "Destroyed";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// One NaN or infinite component refuses the whole vector; otherwise a pull target could carry it
// through Lerp into the tank's position.
bool IsFinite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void ShowCenterAlert(const std::string& key) {
  GameHudController* hud = GameHudController::_instance;
  if (!hud) return;
  // The key itself is the fallback text when there is no localization manager or no entry for it.
  std::string text = key;
  if (LocalizationManager* localization = LocalizationManager::_instance) {
    if (auto localized = localization->GetLocalizedString(key)) text = *localized;
  }
  hud->SetOnCenterAlretText(text);
}

// Searches with true to take in inactive objects, because dustUnder passes in objects it has just
// switched off.
engine::ParticleSystem* EffectOf(engine::GameObject* object) {
  return object ? object->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void SetEffectActive(const engine::Handle<engine::ParticleSystem>& effect, bool active) {
  if (effect) effect->GetGameObject().SetActive(active);
}

}  // namespace

TankController::TankController(TankType tankType) : _tankType(tankType) {
  // The handlers are in place from construction, before Awake or Start runs.
  RegisterRpcs();
}

TankController::~TankController() = default;

void TankController::SetGoldRushLook(engine::ParticleSystem* effect, engine::AudioSource* sfx) {
  _goldRushEffect = effect;
  _goldRushSfx = sfx;
}

CharacterHudController* TankController::GetTankHud() const {
  return _tankHud.Get();
}
TankWeaponController* TankController::GetTankWeapon() const {
  return _weapon.Get();
}
TankColorController* TankController::GetTankColorController() const {
  return _tankColor.Get();
}
TankMotor* TankController::GetTankMotor() const {
  return _tankMotor.Get();
}
TankModelController* TankController::GetTankModel() const {
  return _tankModel.Get();
}
TankSoundController* TankController::GetTankSound() const {
  return _tankSound.Get();
}

TankController::RoomPlayer TankController::GetOwner() const {
  platform::room::NetworkView* view = GetNetworkView();
  return view ? view->Owner() : RoomPlayer();
}

// Binds each method name to its handler. The names and the argument types must match what the
// senders pass to Rpc, which is why PlayEmoji casts its index to int32_t.
void TankController::RegisterRpcs() {
  RegisterRpc("RpcAttackByEnemy", [this](const RpcCall& call, float damage, RoomPlayer attacker) {
    RpcAttackByEnemy(call, damage, attacker);
  });
  RegisterRpc("RpcDeath",
              [this](const RpcCall& call, bool isResurrection) { RpcDeath(call, isResurrection); });
  RegisterRpc("RpcPlayHitColorEffect", [this](const RpcCall& call) { RpcPlayHitColorEffect(call); });
  RegisterRpc("RpcPlayEmoji", [this](const RpcCall& call, int32_t index) { RpcPlayEmoji(call, index); });
  RegisterRpc("RpcStunByEnemy",
              [this](const RpcCall& call, float duration) { RpcStunByEnemy(call, duration); });
  RegisterRpc("RpcStunEffectOff", [this](const RpcCall& call) { RpcStunEffectOff(call); });
  RegisterRpc("RpcDraggedToEnemy", [this](const RpcCall& call, engine::Vector3 pos, float velocity) {
    RpcDraggedToEnemy(call, pos, velocity);
  });
  RegisterRpc("RpcDetachByEnemy", [this](const RpcCall& call) { RpcDetachByEnemy(call); });
  RegisterRpc("RpcSetOnOffCollider",
              [this](const RpcCall& call, bool isOn) { RpcSetOnOffCollider(call, isOn); });
  RegisterPublicSkillRpcs();
  RegisterPickUpRpcs();
  RegisterStealthRpcs();
}

// ---- creation

void TankController::Awake() {
  // The stats and the parts come first: the motor takes its speed from _moveVelocity, and health
  // and charge start full from the maxima set by TakeStats.
  TakeStats();
  FindParts();
  if (TankMotor* motor = _tankMotor.Get()) motor->SetTankVelocity(_moveVelocity);
  _hp = _maxHp;
  _sp = _maxSp;
  CreateEffects();
  StartCoroutine(ActivateMoveEffectsLater());
}

void TankController::TakeStats() {
  // The type's numeric value is its row in the stat list, except that an observer borrows row 0.
  // IsSkinIndexInRange uses the same mapping, so the two must change together.
  const int row = _tankType == TankType::Observer ? 0 : static_cast<int>(_tankType);
  if (row < 0 || row >= static_cast<int>(GameConfig::_tankStatList->size())) {
    engine::Log::Warning(kLogTag, "no stats for tank type " + ToString(_tankType));
    return;
  }
  const TankStat& stat = GameConfig::_tankStatList[row];
  _maxHp = stat._maxHp;
  // The reload time in seconds doubles as the charge maximum, because UpdateOwnerTimers adds about
  // one point per second: a value of 8 means about eight seconds to a full charge.
  _maxSp = stat._skillReloadTime;
  _moveVelocity = stat._moveSpeed;
  _attackMoveVelocity = stat._attackMoveSpeed;
}

void TankController::FindParts() {
  _tankMotor = GetComponent<TankMotor>();
  _tankModel = GetComponent<TankModelController>();
  _weapon = GetComponent<TankWeaponController>();
  _tankSound = GetComponent<TankSoundController>();
  _tankColor = GetComponent<TankColorController>();
}

void TankController::CreateEffects() {
  EffectManager* effects = EffectManager::_instance;
  if (!effects) return;
  engine::Transform& self = GetTransform();
  // The spawn burst stands free in the world, unlike the effects below, which hang under the tank.
  // Start moves it to the tank's position, plays it and has it destroyed after kSpawnEffectLife.
  _tankSpawnEffect = EffectOf(EffectManager::Spawn(effects->_tankSpawnEffectPrefab, self.Position()));
  _tankExplosion = EffectOf(EffectManager::SpawnChild(effects->_tankDestroyEffectPrefab, self));
  _healingOrbEffect = EffectOf(EffectManager::SpawnChild(effects->_healOrbGetEffectPrefab, self));
  _healpackEffect = EffectOf(EffectManager::SpawnChild(effects->_healpackGetEffectPrefab, self));
  _stunEffect = EffectManager::SpawnChild(effects->_stunEffectPrefab, self, kStunMarkerPosition);
  // The marker stays off until RpcStunByEnemy shows it.
  if (_stunEffect) _stunEffect->SetActive(false);
  auto dustUnder = [&](std::string_view anchorPath) -> engine::ParticleSystem* {
    engine::Transform* anchor = self.Find(anchorPath);
    // A model without this anchor gets no dust on that side; SetEffectActive skips the empty
    // handle later.
    if (!anchor) return nullptr;
    engine::GameObject* dust =
        EffectManager::SpawnChild(effects->_moveEffectPrefab, *anchor, kMoveEffectPosition);
    if (dust) dust->SetActive(false);
    return EffectOf(dust);
  };
  _leftMoveDustEffect = dustUnder("Tank/Body/LeftMoveEffectAnchor");
  _rightMoveDustEffect = dustUnder("Tank/Body/RightMoveEffectAnchor");
}

engine::Routine TankController::ActivateMoveEffectsLater() {
  // The handles are tested only after the wait, so an effect that has gone in the meantime is
  // skipped.
  co_await engine::WaitForSeconds(kMoveEffectDelay);
  SetEffectActive(_leftMoveDustEffect, true);
  SetEffectActive(_rightMoveDustEffect, true);
}

void TankController::Start() {
  if (IsMine()) {
    StartOwnerCopy();
  } else {
    StartOtherCopy();
  }
  // Runs after the owner or other setup, since the circle to be hidden is created there.
  if (_tankType == TankType::Observer) {
    SetColliderEnabled(false);
    if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnOffCharacterHud(false);
    if (_tankCircle) _tankCircle->SetActive(false);
  }
  // Follows StartOwnerCopy so that the owner's display opens with the crown count restored from
  // the match totals.
  if (CharacterHudController* hud = _tankHud.Get()) {
    hud->SetMaxHp(_maxHp, IsMine());
    hud->SetMaxSp(_maxSp);
    hud->SetCrownCountText(_crownCount);
    hud->SetHp(_hp);
  }
  if (GameManager* manager = GameManager::_instance) manager->AddTank(this);
  if (engine::ParticleSystem* burst = _tankSpawnEffect.Get()) {
    burst->GetTransform().SetPosition(GetTransform().Position());
    burst->Play();
    GetWorld().Destroy(&burst->GetGameObject(), kSpawnEffectLife);
  }
  // Without this baseline the first physics step would compare against an unset position and could
  // show a standing tank as moving.
  _oldPos = GetTransform().Position();
}

void TankController::StartOwnerCopy() {
  _leagueType = GameData::_leagueType;
  if (InGameUIController* canvas = InGameUIController::_instance) {
    canvas->LinkCharancterHud(this, _leagueType, GetOwner().NickName(), true);
  }
  GetGameObject().SetLayer(engine::Layers::MyTeamPlayer);
  EquipPublicSkill();
  if (EffectManager* effects = EffectManager::_instance) CreateTankCircle(effects->_myCharacterCircle);
  StageController* stage = StageController::_instance;
  // A scene without a stage is treated as the tutorial, which uses skin 0.
  const GameMode mode = stage ? stage->GetGameMode() : GameMode::Tutorial;
  int skin = 0;
  if (mode == GameMode::Practice) {
    skin = GameData::_practiceTankSkinIndex;
  } else if (mode != GameMode::Tutorial) {
    skin = GameData::GetSelectedSkinListIndex(_tankType);
  }
  // A stored index the stat list does not cover falls back to skin 0, so the value streamed to the
  // other copies passes their own range test.
  _tankSkinIndex = IsSkinIndexInRange(skin) ? skin : 0;
  // Crowns are read from the match totals, not reset, so a newly created tank keeps them. A big
  // crown counts as seven: 3 crowns and 2 big ones give 17.
  _crownCount = GameData::_currentGameEarnedCrownCount + 7 * GameData::_currentGameBigCrownCount;
}

// Skin and crown count are not chosen here; a copy takes them from the owner in OnReadState.
void TankController::StartOtherCopy() {
  if (InGameUIController* canvas = InGameUIController::_instance) {
    canvas->LinkCharancterHud(this, _leagueType, GetOwner().NickName(), false);
  }
  GetGameObject().SetLayer(engine::Layers::EnemyTeamPlayer);
  if (EffectManager* effects = EffectManager::_instance) CreateTankCircle(effects->_enemyCharacterCircle);
}

void TankController::CreateTankCircle(const std::string& circleTemplate) {
  // A model without a "Tank" child gets the circle directly under its root.
  engine::Transform* anchor = GetTransform().Find("Tank");
  engine::GameObject* circle =
      EffectManager::SpawnChild(circleTemplate, anchor ? *anchor : GetTransform(), kTankCirclePosition);
  _tankCircle = circle;
  if (!circle) return;
  engine::Transform* first = circle->GetTransform().GetChild(0);
  engine::Renderer* renderer = first ? first->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
  // As an effect renderer the circle disappears with the rest when the tank is hidden or
  // stealthed.
  if (TankColorController* color = _tankColor.Get(); color && renderer) color->AddEffectRenderer(renderer);
}

void TankController::EquipPublicSkill() {
  const PublicSkillType skill = GameData::GetSelectedPublicSkill();
  const int index = static_cast<int>(skill);
  // Cleared first, so that every early return below leaves the tank with no skill and no cool
  // time.
  _equippedPublicSkill = PublicSkillType::None;
  _equippedPublicSkillLevel = 0;
  _publicSkillCoolTime = 0;
  _currentSkillCoolTime = 0;
  // None, an unknown value or a skill the player does not own equips nothing.
  if (index < 0 || index >= static_cast<int>(GameData::_publicSkillLevel->size())) return;
  const int level = GameData::_publicSkillLevel[index];
  if (level <= 0) return;
  // The earlier bound covers only the level list; the stat list has its own length and is indexed
  // further down.
  if (index >= static_cast<int>(GameConfig::_publicSkillStatList->size())) {
    engine::Log::Warning(kLogTag, "no stats for public skill " + ToString(skill));
    return;
  }
  _equippedPublicSkill = skill;
  _equippedPublicSkillLevel = level;
  _publicSkillCoolTime = GameConfig::_publicSkillStatList[index].GetCoolTime(level);
  // The count starts at its full value, which DecideDeath reads as ready, so a revival skill can
  // work from the first death on.
  _currentSkillCoolTime = _publicSkillCoolTime;
}

// Index 0 passes even when the type has no stats row or no skins. With three skins configured, 0
// to 2 pass while -1 and 3 fail.
bool TankController::IsSkinIndexInRange(int index) const {
  const int row = _tankType == TankType::Observer ? 0 : static_cast<int>(_tankType);
  if (row < 0 || row >= static_cast<int>(GameConfig::_tankStatList->size())) return index == 0;
  const int count = static_cast<int>(GameConfig::_tankStatList[row]._tankSkinConfigList.size());
  return index == 0 || (index > 0 && index < count);
}

// ---- every step

void TankController::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  UpdateMoveLook();
  UpdateBushHold(step);
  // The other copies do not count these down themselves; their charge, invincibility and exposure
  // arrive in OnReadState.
  if (IsMine()) UpdateOwnerTimers(step);
}

void TankController::UpdateMoveLook() {
  const engine::Vector3 position = GetTransform().Position();
  // Movement is judged by the change of position and not by input, so tracks and sound also work
  // on copies moved from another client, and when a tank is pulled.
  const bool moved = position != _oldPos;
  const bool inBush = static_cast<bool>(_bushZone);
  if (TankModelController* model = _tankModel.Get())
    model->SetCaterpillarSpeed(moved ? kCaterpillarSpeed : 0);
  if (TankSoundController* sound = _tankSound.Get()) sound->SetMoveSfx(moved, inBush);
  _oldPos = position;
}

void TankController::UpdateOwnerTimers(float step) {
  if (_exposureTime > 0) _exposureTime -= step;
  _spRechargeTime -= step;
  if (_spRechargeTime < 0) {
    // The counter restarts at 1 without carrying over what went below zero, so a point takes
    // slightly more than a second. The cap makes a fractional maximum reachable: with 7.5, the
    // charge goes from 7 to 7.5.
    _spRechargeTime = 1;
    _sp = std::min(_sp + 1, _maxSp);
  }
  AdvancePublicSkillCoolTime(step);
  UpdateInvincibility(step);
  UpdateStun(step);
  UpdatePublicSkillTimers(step);
}

void TankController::UpdateInvincibility(float step) {
  // A timer already run out returns here, so the code after the countdown runs once, on the step
  // that crosses zero.
  if (_invincibleTime <= 0) return;
  _invincibleTime -= step;
  if (_invincibleTime > 0) return;
  SendPublicSkillIcon(PublicSkillType::None);
  // A wreck stays a wreck: only the living leave their state here.
  if (_tankState != TankState::Destroyed) _tankState = TankState::Normal;
}

void TankController::UpdateStun(float step) {
  if (_stunDuration <= 0) return;
  _stunDuration -= step;
  if (_stunDuration > 0) return;
  // The tank may have died or been pulled since the stun began, and those states must stay. The
  // marker call goes out regardless, because the marker was switched on for every copy.
  if (_tankState == TankState::Stun) _tankState = TankState::Normal;
  if (auto* view = GetNetworkView()) view->Rpc("RpcStunEffectOff", RpcTarget::All);
}

void TankController::Update() {
  if (IsMine()) UpdateDeveloperKeys();
}

void TankController::UpdateDeveloperKeys() {
  if (!LogRedaction::kDevelopmentBuild) return;
  engine::Input& input = engine::Input::Current();
  if (input.GetKeyUp(engine::KeyCode::Q)) {
    AddHp(-20000);
    // Q uses the same split between revival and destruction as DecideDeath, but asks the joypad
    // whether the skill is ready, and calls the routines directly instead of sending RpcDeath.
    if (_hp > 0) return;
    JoypadUIController* joypad = JoypadUIController::_instance;
    if (_equippedPublicSkill == PublicSkillType::Resurrection && joypad && joypad->IsPublicSkillActive()) {
      joypad->UsePublicSkill();
      StartCoroutine(ResurrectionRoutine());
    } else {
      TankDestroy();
      if (_onTankDestroy) _onTankDestroy();
    }
  }
  if (input.GetKeyUp(engine::KeyCode::Alpha1)) AddHp(-1000);
  if (input.GetKeyUp(engine::KeyCode::Alpha2)) {
    StageController* stage = StageController::_instance;
    auto* freeForAll = stage ? stage->GetComponent<FreeForAllStageController>() : nullptr;
    if (freeForAll) freeForAll->PopBigCrown(kDevBigCrownPosition);
  }
}

// ---- simple operations

void TankController::SetInvincible(float seconds) {
  // Replaces the remaining time and does not add to it, so a shorter value cuts a longer one. On a
  // copy of someone else's tank, the next state message overwrites it.
  _invincibleTime = seconds;
}

void TankController::SetTankHud(CharacterHudController* hud) {
  _tankHud = hud;
}

// Takes damage as a negative amount and stops at both ends: 300 health with -500 gives 0. It does
// not decide on death, so a caller that can empty the health has to check for that itself.
void TankController::AddHp(float amount) {
  _hp = std::clamp(_hp + amount, 0.0f, _maxHp);
  if (CharacterHudController* hud = _tankHud.Get()) hud->SetHp(_hp);
}

// Runs on the attacker's client and sends the hit to the owner alone. True means that the call was
// sent, not that health was lost: this copy's timers may lag, so RpcAttackByEnemy tests the same
// conditions again.
bool TankController::AttackByEnemy(float damage, const RoomPlayer& attacker) {
  if (_invincibleTime > 0 || IsMammothShieldUp()) return false;
  platform::room::NetworkView* view = GetNetworkView();
  if (!view) return false;
  view->Rpc("RpcAttackByEnemy", view->Owner(), damage, attacker);
  return true;
}

void TankController::PlayHitColorEffect() {
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlayHitColorEffect", RpcTarget::All);
}

void TankController::StunByEnemy(float duration) {
  if (_invincibleTime > 0) return;
  // Goes to all clients because each one shows the stun marker, whereas a pull is sent to the
  // owner alone, whose copy does the moving.
  if (auto* view = GetNetworkView()) view->Rpc("RpcStunByEnemy", RpcTarget::All, duration);
}

void TankController::DraggedToEnemy(const engine::Vector3& pos, float velocity) {
  if (_invincibleTime > 0) return;
  if (auto* view = GetNetworkView()) view->Rpc("RpcDraggedToEnemy", view->Owner(), pos, velocity);
}

// Has no invincibility test, unlike the stun and the pull, since it releases the tank.
void TankController::DetachByEnemy() {
  if (auto* view = GetNetworkView()) view->Rpc("RpcDetachByEnemy", view->Owner());
}

void TankController::SetTurretDirection(const engine::Vector3& dir) {
  if (_tankState != TankState::Normal) return;
  if (TankModelController* model = _tankModel.Get()) model->SetTurretDirection(dir);
}

void TankController::FirePrimaryWeapon() {
  if (_tankState != TankState::Normal) return;
  // Each shot restarts the exposure at its full length instead of adding to what is left.
  _exposureTime = _exposureSeconds;
  if (TankWeaponController* weapon = _weapon.Get()) weapon->FireWeapon();
}

void TankController::SetSecondaryWeaponAimPoint1(const engine::Vector3& dir) {
  // The charge is tested before the state, so a tank that is both uncharged and stunned still
  // shows the cooling message.
  if (_sp < _maxSp) {
    ShowCenterAlert("Game_Cool");
    return;
  }
  if (_tankState != TankState::Normal) return;
  TankWeaponController* weapon = _weapon.Get();
  if (!weapon) return;
  // The length of dir scales the distance: with a range of 10, (0.5, 0, 0) aims 5 units along x
  // from the tank.
  weapon->SetSecondaryWeaponAimPoint(GetTransform().Position() + dir * weapon->GetSecondaryWeaponRange());
}

void TankController::SetOffAimPoint() {
  TankWeaponController* weapon = _weapon.Get();
  if (!weapon) return;
  weapon->SetOnOffSecondaryAreaEffect(false);
  weapon->SetOnOffSecondaryRangeEffect(false);
}

void TankController::FireSecondaryWeapon() {
  // The charge must be completely full, and firing empties it, so the next shot waits for a whole
  // refill by UpdateOwnerTimers.
  if (_sp < _maxSp || _tankState != TankState::Normal) return;
  _sp = 0;
  SetOffAimPoint();
  TankWeaponController* weapon = _weapon.Get();
  TankModelController* model = _tankModel.Get();
  if (!weapon || !model) return;
  // The shot starts at the barrel but takes its direction from the turret.
  weapon->FireSecondaryWeapon(model->GetBarrelTransform()->Position(),
                              model->GetTurretTransform()->Rotation());
}

void TankController::SetMoveVelocity(float velocity) {
  // Changes only the motor and leaves _moveVelocity as it was, which is what lets
  // SetOriginVelocity restore the normal speed.
  if (TankMotor* motor = _tankMotor.Get()) motor->SetTankVelocity(velocity);
}

void TankController::SetOriginVelocity() {
  SetMoveVelocity(_moveVelocity);
}

void TankController::PlayEmoji(int index) {
  if (auto* view = GetNetworkView()) view->Rpc("RpcPlayEmoji", RpcTarget::All, static_cast<int32_t>(index));
}

void TankController::SetActiveMoveEffect() {
  if (_tankType == TankType::Observer) return;
  SetEffectActive(_leftMoveDustEffect, true);
  SetEffectActive(_rightMoveDustEffect, true);
}

void TankController::SetOnOffColliderOnEntrance(bool isOn) {
  if (auto* view = GetNetworkView()) view->Rpc("RpcSetOnOffCollider", RpcTarget::All, isOn);
}

// ---- damage, death, resurrection

bool TankController::IsMammothShieldUp() const {
  if (_tankType != TankType::Mammoth) return false;
  // A weapon of another type makes the cast null and counts as having no shield.
  auto* mammoth = dynamic_cast<MammothWeaponController*>(_weapon.Get());
  return mammoth && mammoth->GetIsOnShield();
}

// Guards the calls that only the owner may make: death, emoji, end of stun and collider switching.
// Hits, stuns, pulls, releases and the hit blink come from other players' clients, so their
// handlers cannot use it.
bool TankController::AcceptOwnerCall(const RpcCall& call) const {
  if (call.SentByOwner()) return true;
  engine::Log::Warning(kLogTag, std::string(call.Method()) + " dropped: actor " +
                                    std::to_string(call.Sender().ActorNumber()) + " does not own this tank");
  return false;
}

void TankController::RpcAttackByEnemy(const RpcCall& call, float damage, const RoomPlayer& attacker) {
  if (!IsMine()) return;
  // A client may name only itself as the attacker, so a hit cannot be put down to another player.
  if (!(call.Sender() == attacker)) {
    engine::Log::Warning(kLogTag, "RpcAttackByEnemy dropped: actor " +
                                      std::to_string(call.Sender().ActorNumber()) +
                                      " names another attacker");
    return;
  }
  // Negative damage would heal through AddHp, and NaN would pass both the comparison and the
  // clamp, so it needs the separate finite test.
  if (!std::isfinite(damage) || damage < 0) {
    engine::Log::Warning(kLogTag, "RpcAttackByEnemy dropped: damage out of range");
    return;
  }
  // Repeats the sender's checks against the owner's current values. The health test also drops
  // hits that arrive after the fatal one, including during a revival, so that DecideDeath does not
  // run twice for one death.
  if (_hp <= 0 || _tankState == TankState::Destroyed || _invincibleTime > 0 || IsMammothShieldUp()) return;
  // Stored before DecideDeath, which may run the destroy callback inside this very call.
  _lastAttacker = attacker;
  AddHp(-damage);
  // The full hit is counted, even beyond the health left: 500 damage against 300 health adds 500.
  GameData::_currentGameTotalEarnedDamage += damage;
  if (_hp <= 0) DecideDeath();
  if (CharacterHudController* hud = _tankHud.Get()) hud->SetHp(_hp);
  _exposureTime = _exposureSeconds;
}

// Chooses between revival and final destruction on the owner's client once the health is gone. A
// revival needs the skill equipped and its cool time complete; _onTankDestroy is then not called,
// so the match goes on for this player.
void TankController::DecideDeath() {
  platform::room::NetworkView* view = GetNetworkView();
  if (_equippedPublicSkill == PublicSkillType::Resurrection &&
      _currentSkillCoolTime >= _publicSkillCoolTime) {
    if (JoypadUIController* joypad = JoypadUIController::_instance; joypad && joypad->IsEnabled()) {
      joypad->UsePublicSkill();
    }
    // Emptied whether or not the joypad is there, so another death before the skill has recharged
    // is final.
    _currentSkillCoolTime = 0;
    if (view) view->Rpc("RpcDeath", RpcTarget::All, true);
    return;
  }
  // The callback runs ahead of the broadcast, while the tank is not yet in the Destroyed state and
  // its parts are still enabled.
  if (_onTankDestroy) _onTankDestroy();
  if (view) view->Rpc("RpcDeath", RpcTarget::All, false);
}

void TankController::RpcDeath(const RpcCall& call, bool isResurrection) {
  // RpcTarget::All includes the sender, so the owner's copy goes through this handler as well.
  if (!AcceptOwnerCall(call)) return;
  if (isResurrection) {
    StartCoroutine(ResurrectionRoutine());
  } else {
    TankDestroy();
  }
}

// Leaves a wreck that neither collides nor moves and has its model, weapon and motor parts
// disabled. Each copy sets the state itself, without waiting for the next state message.
void TankController::TankDestroy() {
  _tankState = TankState::Destroyed;
  SetColliderEnabled(false);
  SetBodyKinematic(true);
  SetOffAimPoint();
  if (TankSoundController* sound = _tankSound.Get()) sound->PlayTankExplosionSfx();
  // An explosion already under way is not started again.
  if (engine::ParticleSystem* explosion = _tankExplosion.Get(); explosion && !explosion->IsPlaying()) {
    explosion->Play();
  }
  SetPartsEnabled(false);
  if (GameManager* manager = GameManager::_instance) manager->RemoveTank(this);
}

engine::Routine TankController::ResurrectionRoutine() {
  // Blocks aiming and firing while the tank is hidden. The other copies receive the state through
  // the stream, so only the owner writes it.
  if (IsMine()) _tankState = TankState::Destroyed;
  SetColliderEnabled(false);
  SetBodyKinematic(true);
  if (TankSoundController* sound = _tankSound.Get()) sound->PlayTankExplosionSfx();
  if (EffectManager* effects = EffectManager::_instance) {
    effects->PlayPublicSkillEffect(PublicSkillType::Resurrection, GetTransform(), 0);
  }
  if (TankColorController* color = _tankColor.Get()) color->SetInvisibility(true);
  SetPartsEnabled(false);

  co_await engine::WaitForSeconds(kResurrectionHiddenSeconds);

  // Parts and effects are looked up again after the wait, because a handle may have become empty
  // during those two seconds.
  if (TankColorController* color = _tankColor.Get()) color->SetInvisibility(false);
  if (EffectManager* effects = EffectManager::_instance) effects->PlayReviveEffect(GetTransform());
  if (IsMine()) {
    _tankState = TankState::Normal;
    // With 5000 maximum health and a ratio of 0.3 the tank returns with 1500. A ratio of 0, as
    // ResurrectionRatio gives without a stats row, still leaves 1.
    const float ratio = ResurrectionRatio();
    // A revived tank always has something to lose.
    _hp = std::clamp(_maxHp * ratio, std::min(1.0f, _maxHp), _maxHp);
    if (CharacterHudController* hud = _tankHud.Get()) hud->SetHp(_hp);
    if (TankWeaponController* weapon = _weapon.Get()) weapon->ReloadPrimaryWeapon();
  }
  SetColliderEnabled(true);
  SetBodyKinematic(false);
  SetPartsEnabled(true);
  // Set on every copy, so attackers' clients stop sending hits without waiting for the owner's
  // stream. Counted from the fatal hit, the tank is protected for about four seconds in all.
  _invincibleTime = kResurrectionInvincibleSeconds;
}

float TankController::ResurrectionRatio() const {
  const auto index = static_cast<size_t>(PublicSkillType::Resurrection);
  if (index >= GameConfig::_publicSkillStatList->size()) return 0;
  return GameConfig::_publicSkillStatList[index].GetStat(_equippedPublicSkillLevel);
}

void TankController::SetPartsEnabled(bool enabled) {
  // The three parts go on and off together, so a destroyed or reviving tank cannot keep driving or
  // shooting through one left enabled.
  if (TankModelController* model = _tankModel.Get()) model->SetEnabled(enabled);
  if (TankWeaponController* weapon = _weapon.Get()) weapon->SetEnabled(enabled);
  if (TankMotor* motor = _tankMotor.Get()) motor->SetEnabled(enabled);
}

void TankController::SetColliderEnabled(bool enabled) {
  if (engine::Collider* collider = BodyCollider()) collider->SetEnabled(enabled);
}

// The body is the first collider on the object that is not a trigger. Both collider switching and
// the contact filter rely on this choice, so adding another solid collider ahead of it would
// change both.
engine::Collider* TankController::BodyCollider() const {
  for (engine::Collider* collider : GetGameObject().GetComponents<engine::Collider>()) {
    if (!collider->IsTrigger()) return collider;
  }
  return nullptr;
}

void TankController::SetBodyKinematic(bool kinematic) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(kinematic);
}

// ---- hit blink, emoji, stun, drag, collider

void TankController::RpcPlayHitColorEffect(const RpcCall& /*call*/) {
  if (TankColorController* color = _tankColor.Get()) color->SetHitBlinkColor();
  if (CharacterHudController* hud = _tankHud.Get()) hud->PlayHitEffectImage();
}

void TankController::RpcPlayEmoji(const RpcCall& call, int index) {
  if (!AcceptOwnerCall(call)) return;
  // Valid indices run from 0 to kEmojiCount - 1; anything else is dropped before it reaches the
  // display.
  if (index < 0 || index >= kEmojiCount) {
    engine::Log::Warning(kLogTag, "RpcPlayEmoji dropped: emoji " + std::to_string(index) + " out of range");
    return;
  }
  if (CharacterHudController* hud = _tankHud.Get()) hud->SetOnEmoji(index);
}

void TankController::RpcStunByEnemy(const RpcCall& /*call*/, float duration) {
  // An infinite duration would never run out in UpdateStun.
  if (!std::isfinite(duration) || duration < 0) {
    engine::Log::Warning(kLogTag, "RpcStunByEnemy dropped: duration out of range");
    return;
  }
  if (_tankState == TankState::Destroyed) return;
  _tankState = TankState::Stun;
  if (_stunEffect) _stunEffect->SetActive(true);
  // A new stun replaces the remaining time: a 1 s stun landing with 3 s left ends after 1 s. Every
  // copy stores the value, but only the owner counts it down.
  _stunDuration = duration;
}

void TankController::RpcStunEffectOff(const RpcCall& call) {
  if (!AcceptOwnerCall(call)) return;
  if (_stunEffect) _stunEffect->SetActive(false);
}

void TankController::RpcDraggedToEnemy(const RpcCall& /*call*/, const engine::Vector3& pos, float velocity) {
  if (!IsMine()) return;
  // The speed must be above zero because DragRoutine divides the distance by it.
  if (!IsFinite(pos) || !std::isfinite(velocity) || velocity <= 0) {
    engine::Log::Warning(kLogTag, "RpcDraggedToEnemy dropped: target or speed out of range");
    return;
  }
  if (_tankState == TankState::Destroyed) return;
  // Set before the routine starts, so aiming and firing stop during the initial delay too, and the
  // pull's loop finds the state it needs.
  _tankState = TankState::Sticked;
  StartCoroutine(DragRoutine(pos, velocity));
}

engine::Routine TankController::DragRoutine(engine::Vector3 pos, float velocity) {
  co_await engine::WaitForSeconds(kDragStartDelay);
  // Measured after the delay, from where the tank stands by then: 6 units at a speed of 12 take
  // 0.5 s.
  const float duration = engine::Vector3::Distance(pos, GetTransform().Position()) / velocity;
  engine::Log::Info(kLogTag, std::to_string(duration) + " " + StateName(_tankState));
  float t = 0;
  // A death, stun or release changes the state and ends the pull on the next pass. With the tank
  // already at the target the duration is 0, and the loop is skipped.
  while (t < duration && _tankState == TankState::Sticked) {
    if (TankMotor* motor = _tankMotor.Get()) {
      // Each frame starts from the current position, so t / duration is a share of the distance
      // still left, not of the whole way. The first frame has t = 0 and does not move the tank.
      motor->SetFixedPosition(engine::Vector3::Lerp(GetTransform().Position(), pos, t / duration));
    }
    t += engine::Time::DeltaTime();
    engine::Log::Info(kLogTag, std::to_string(t));
    co_await engine::NextFrame();
  }
  // Only the pull's own state ends here; a death or a stun during the pull stays.
  if (_tankState == TankState::Sticked) _tankState = TankState::Normal;
}

void TankController::RpcDetachByEnemy(const RpcCall& /*call*/) {
  if (!IsMine() || _tankState == TankState::Destroyed) return;
  // Leaving Sticked is what stops a running DragRoutine, which tests the state every frame.
  _tankState = TankState::Normal;
}

void TankController::RpcSetOnOffCollider(const RpcCall& call, bool isOn) {
  if (!AcceptOwnerCall(call)) return;
  SetColliderEnabled(isOn);
}

// ---- contacts

void TankController::OnTriggerEnter(engine::Collider& other) {
  if (IsBodyContact()) ProcessPickUpContact(other);
}

void TankController::OnCollisionEnter(const engine::Collision& collision) {
  // Solid contacts go the same way as trigger contacts, so a pick-up may use either kind of
  // collider.
  if (collision.collider && IsBodyContact()) ProcessPickUpContact(*collision.collider);
}

void TankController::OnTriggerStay(engine::Collider& other) {
  if (IsBodyContact() && other.GetGameObject().CompareTag("BushZoneTag")) ProcessBushContact(other);
}

bool TankController::IsBodyContact() const {
  // Contacts of the weapon's area trigger reach the body's object too; only the body counts.
  engine::Collider* receiving = engine::Physics::ReceivingCollider();
  // When the engine names no receiving collider, the contact counts as the body's.
  return receiving == nullptr || receiving == BodyCollider();
}

// ---- state stream

void TankController::OnWriteState(platform::room::StateWriter& writer) {
  // OnReadState takes these eight values in exactly this order and with these types, so a change
  // here needs the same change there.
  writer.Write(static_cast<int32_t>(_tankSkinIndex));
  writer.Write(static_cast<int32_t>(_leagueType));
  writer.Write(_hp);
  writer.Write(_sp);
  writer.Write(static_cast<int32_t>(_crownCount));
  writer.Write(static_cast<int32_t>(_tankState));
  writer.Write(_invincibleTime);
  writer.Write(_exposureTime);
}

void TankController::OnReadState(platform::room::StateReader& reader) {
  int32_t skin = 0, league = 0, crowns = 0, state = 0;
  float hp = 0, sp = 0, invincible = 0, exposure = 0;
  // Each value is read before it is tested, so a refused one is still consumed and the following
  // reads stay aligned. A failed read or a refused value leaves the previous one in place.
  if (reader.Read(skin) && IsSkinIndexInRange(skin)) _tankSkinIndex = skin;
  // Here and for the tank state below, the upper bound depends on the named enumerator being the
  // last; one added after it would be refused.
  if (reader.Read(league) && league >= 0 && league <= static_cast<int>(LeagueType::Master)) {
    _leagueType = static_cast<LeagueType>(league);
  }
  // Finite values are pulled into this copy's own limits, which TakeStats set from the tank type:
  // with a maximum of 5000, a received 6000 becomes 5000.
  if (reader.Read(hp) && std::isfinite(hp)) _hp = std::clamp(hp, 0.0f, _maxHp);
  if (reader.Read(sp) && std::isfinite(sp)) _sp = std::clamp(sp, 0.0f, _maxSp);
  if (reader.Read(crowns) && crowns >= 0) _crownCount = crowns;
  if (reader.Read(state) && state >= 0 && state <= static_cast<int>(TankState::Destroyed)) {
    _tankState = static_cast<TankState>(state);
  }
  if (reader.Read(invincible) && std::isfinite(invincible)) _invincibleTime = invincible;
  if (reader.Read(exposure) && std::isfinite(exposure)) _exposureTime = exposure;
  if (CharacterHudController* hud = _tankHud.Get()) {
    hud->SetCrownCountText(_crownCount);
    hud->SetHp(_hp);
  }
  // Only the first message puts the skin on; later ones update the index without dressing the tank
  // again.
  if (!_hasReadState) {
    // A copy that started before its first message wore skin 0.
    _hasReadState = true;
    if (auto* skinPart = GetComponent<TankSkinController>()) skinPart->SetSkin(_tankSkinIndex);
  }
}

// ---- end

void TankController::OnDestroy() {
  // The display is a separate object and would otherwise outlast the tank.
  if (CharacterHudController* hud = _tankHud.Get()) GetWorld().Destroy(&hud->GetGameObject());
  // A destroyed tank was already removed in TankDestroy; this covers one that goes away while
  // still alive.
  if (GameManager* manager = GameManager::_instance) manager->RemoveTank(this);
}
