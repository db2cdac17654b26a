/*
 * Runs the firing cycle that the tank kinds share. FireWeapon tests the magazine and the shot
 * interval, switches the attack area's trigger on and starts a short wait, during which
 * OnTriggerEnter fills the two target lists; the kind's ProcessFire then uses them. FixedUpdate
 * counts the interval down and, on the owner's copy, advances the reload, which starts over with
 * each accepted shot and refills the whole magazine. Awake has to come first, as it reads the
 * statistics that size the magazine and the area.
 */
#include "game/battle/weapons/TankWeaponController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankModelController.h"
#include "game/battle/tank/TankSoundController.h"
#include "game/battle/weapons/FanShapeController.h"
#include "game/data/Constants.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/match/PropHealthController.h"
#include "game/match/StageController.h"
#include "game/match/TutorialZoneStageController.h"
#include "game/ui/battle/CharacterHudController.h"

namespace {

// Room reserved in the target lists, not a limit; they grow beyond it.
constexpr size_t kListCapacity = 16;

engine::Color TintOf(TankWeaponController::PrimaryWeaponState state) {
  switch (state) {
    case TankWeaponController::PrimaryWeaponState::Pressed:
      return Constants::_weaponAreaPressAttackColor;
    case TankWeaponController::PrimaryWeaponState::Attack:
      return Constants::_weaponAreaAttackColor;
    case TankWeaponController::PrimaryWeaponState::Idle:
      break;
  }
  return Constants::_weaponAreaIdleColor;
}

// The statistics row of a tank type: the Observer reads the Destroyer's.
int StatRow(TankType type) {
  return type == TankType::Observer ? 0 : static_cast<int>(type);
}

// Keeps a target that enters with several colliders from being listed more than once.
template <class T>
void AppendOnce(std::vector<engine::Handle<T>>& list, T* item) {
  engine::Handle<T> handle(item);
  if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

}  // namespace

void TankWeaponController::SetPrimaryWeaponAreaRenderer(engine::Renderer* renderer) {
  _primaryWeaponAreaRenderer = renderer;
}

engine::Renderer* TankWeaponController::GetPrimaryWeaponAreaRenderer() const {
  return _primaryWeaponAreaRenderer.Get();
}

engine::Collider* TankWeaponController::GetAttackCollider() const {
  return _attackCollider.Get();
}

TankController* TankWeaponController::GetTank() const {
  return _tankController.Get();
}

TankModelController* TankWeaponController::GetTankModelPart() const {
  return _tankModel.Get();
}

void TankWeaponController::SetAttackCollider(engine::Collider* collider) {
  _attackCollider = collider;
}

void TankWeaponController::SetAttackColliderEnabled(bool enabled) {
  if (engine::Collider* collider = _attackCollider.Get()) collider->SetEnabled(enabled);
}

void TankWeaponController::Awake() {
  _tankController = GetComponent<TankController>();
  _tankModel = GetComponent<TankModelController>();
  _alreadyHitTankList.reserve(kListCapacity);
  _propHealthList.reserve(kListCapacity);
  // The statistics need the tank found above; the full magazine and the shape of the area need the
  // statistics, so this order matters.
  TakeStats();
  _currentBulletCount = _bulletCount;
  _layerMask = static_cast<int>(engine::Layers::GetMask(
      {Constants::_groundLayerName, Constants::_enemyTeamLayerName, Constants::_shieldOnlyMyTeamBullet}));
  BuildAttackArea();
}

// Without a matching row the values stay 0: the magazine starts empty and FireWeapon ends at its
// first check.
void TankWeaponController::TakeStats() {
  TankController* tank = _tankController.Get();
  const std::vector<TankStat>& stats = GameConfig::_tankStatList;
  const int row = tank != nullptr ? StatRow(tank->GetTankType()) : -1;
  if (row < 0 || row >= static_cast<int>(stats.size())) {
    engine::Log::Warning("[[TankWeapon]] no statistics row " + std::to_string(row));
    return;
  }
  const TankStat& stat = stats[row];
  _damage = stat._primaryDamage;
  _range = stat._primaryAttackRange;
  _primaryWeaponAngle = stat._primaryAttackAngle;
  _bulletCount = stat._bulletCount;
  _weaponCoolTime = stat._primaryAttackSpeed;
  _reloadedTime = stat._primaryReloadTime;
  _secondaryWeaponDamage = stat._skillDamage;
  _secondaryWeaponRange = stat._skillRange;
  _secondaryWeaponVelocity = stat._skillVelocity;
}

// Runs once, from Awake, so the renderer has to be set before; otherwise there is no trigger and
// shots collect no targets, unless a kind sets its own collider.
void TankWeaponController::BuildAttackArea() {
  engine::Renderer* area = _primaryWeaponAreaRenderer.Get();
  if (area == nullptr) return;
  if (auto* fan = area->GetComponent<FanShapeController>()) fan->CreateFanShape(_primaryWeaponAngle, _range);
  _attackCollider = area->GetComponent<engine::Collider>();
  // The area collects targets only around a shot.
  SetAttackColliderEnabled(false);
}

void TankWeaponController::Start() {
  SetOnOffTankAttackAreaUI(IsMine());
}

void TankWeaponController::FireWeapon() {
  TankController* tank = _tankController.Get();
  if (_currentBulletCount <= 0) {
    SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Idle);
    OnBulletEmpty();
    return;
  }
  // The interval has to fall below 0, not just reach it. A weapon that starts at 0 therefore waits
  // for one fixed step before its first shot.
  if (_currentWeaponCoolTime >= 0) return;
  if (tank != nullptr) tank->SetStealthTime(0.01f);
  // The lists hold one shot's targets; those of the previous shot go before the trigger can add
  // new ones.
  _alreadyHitTankList.clear();
  _propHealthList.clear();
  // Switched off first, so that what already stands inside enters again and is listed.
  SetAttackColliderEnabled(false);
  SetAttackColliderEnabled(true);
  StartCoroutine(ProcessFireLater());
  if (_primaryWeaponState == PrimaryWeaponState::Idle)
    SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Pressed);
  // Each shot restarts the reload, so a magazine that is only partly used refills once the full
  // reload time has passed without a shot.
  _currentRelodedTime = 0;
  const bool unlimited = tank != nullptr && tank->GetIsUnlimitedBullet();
  if (!unlimited && tank != nullptr) {
    const int type = static_cast<int>(tank->GetTankType());
    const auto& perShot = Constants::_primaryOneShotBulletCount;
    // A type outside the table costs 1 bullet. A cost above what is left takes the count below 0,
    // which the tests for an empty magazine (<= 0) cover.
    _currentBulletCount -= type >= 0 && type < static_cast<int>(perShot.size()) ? perShot[type] : 1;
  }
  SetBulletCountUI();
  // Adding, instead of assigning, keeps the overshoot of the countdown: with an interval of 0.5
  // and a step of 0.02, -0.02 becomes 0.48.
  _currentWeaponCoolTime += _weaponCoolTime;
  OnFireWeapon();
  _isFire = true;
}

engine::Routine TankWeaponController::ProcessFireLater() {
  co_await engine::WaitForSeconds(_shotProcessDelay);
  ProcessFire();
}

void TankWeaponController::FireEnd() {
  _isFire = false;
  SetPrimaryWeaponAreaUIColor(PrimaryWeaponState::Idle);
  OnFireEnd();
}

void TankWeaponController::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  // Stops at the first value below 0, so a long pause saves up no extra shots.
  if (_currentWeaponCoolTime >= 0) _currentWeaponCoolTime -= step;
  if (IsMine()) StepReload(step);
}

void TankWeaponController::StepReload(float step) {
  // A count set above the magazine size also ends here: 10 bullets with a size of 5 start to
  // reload only once 4 are left.
  if (_currentBulletCount >= _bulletCount) return;
  // A reload time of 0 or less refills at the next step instead of never.
  if (_reloadedTime <= 0) return ReloadPrimaryWeapon();
  if (_currentRelodedTime >= _reloadedTime) return;
  _currentRelodedTime += step;
  TankController* tank = _tankController.Get();
  CharacterHudController* hud = tank != nullptr ? tank->GetTankHud() : nullptr;
  // Repeated at each step while the magazine is empty; a partly used one reloads without the
  // display.
  if (_currentBulletCount <= 0) {
    AdvanceTutorial();
    if (hud != nullptr) hud->SetOnOffReloadUI(true);
  }
  if (_currentRelodedTime >= _reloadedTime) ReloadPrimaryWeapon();
}

void TankWeaponController::AdvanceTutorial() {
  if (GameData::_tutorialStep != 0) return;
  StageController* stage = StageController::_instance;
  auto* tutorial = stage != nullptr ? stage->GetComponent<TutorialZoneStageController>() : nullptr;
  if (tutorial != nullptr && tutorial->_tutorialPhase == 1) tutorial->SetTutorialPhase(2);
}

void TankWeaponController::ReloadPrimaryWeapon() {
  _currentRelodedTime = 0;
  _currentBulletCount = _bulletCount;
  SetBulletCountUI();
  TankController* tank = _tankController.Get();
  if (tank == nullptr) return;
  if (CharacterHudController* hud = tank->GetTankHud()) hud->SetOnOffReloadUI(false);
  if (TankSoundController* sound = tank->GetTankSound()) sound->PlayReloadedSfx();
}

void TankWeaponController::SetPrimaryWeaponBullet(int count) {
  _currentBulletCount = count;
  SetBulletCountUI();
}

void TankWeaponController::SetBulletCountUI() {
  TankController* tank = _tankController.Get();
  if (tank == nullptr) return;
  if (CharacterHudController* hud = tank->GetTankHud()) hud->SetBulletUI(_currentBulletCount);
}

void TankWeaponController::SetOnOffTankAttackAreaUI(bool isOn) {
  if (engine::Renderer* area = _primaryWeaponAreaRenderer.Get()) area->SetEnabled(isOn);
}

void TankWeaponController::SetPrimaryWeaponAreaUIColor(PrimaryWeaponState state) {
  if (state == _primaryWeaponState) return;
  // While no fire is under way, the area can only turn idle. After a release within the 0.02 s
  // before ProcessFire runs, its late Attack thus does not tint the area.
  if (!_isFire) state = PrimaryWeaponState::Idle;
  _primaryWeaponState = state;
  engine::Renderer* area = _primaryWeaponAreaRenderer.Get();
  if (area == nullptr) return;
  if (engine::MaterialPtr material = area->GetMaterial()) material->SetColor("_TintColor", TintOf(state));
}

void TankWeaponController::OnTriggerEnter(engine::Collider& other) {
  engine::Collider* receiving = engine::Physics::ReceivingCollider();
  // Events of another collider do not count; only what enters the attack area is a target.
  if (receiving == nullptr || receiving != _attackCollider.Get()) return;
  ListTarget(other);
}

void TankWeaponController::ListTarget(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  // A tank must carry its controller on the collider's own object, while a prop's may sit on a
  // parent. The shooter itself is left out.
  if (auto* tank = object.GetComponent<TankController>(); tank != nullptr && tank != _tankController.Get()) {
    AppendOnce(_alreadyHitTankList, tank);
  }
  if (auto* prop = object.GetComponentInParent<PropHealthController>()) AppendOnce(_propHealthList, prop);
}

void TankWeaponController::SetSecondaryWeaponAimPoint(const engine::Vector3& /*pos*/) {}

void TankWeaponController::FireSecondaryWeapon(const engine::Vector3& /*startPos*/,
                                               const engine::Quaternion& /*rot*/) {
  TankController* tank = _tankController.Get();
  if (tank == nullptr) return;
  // An override has to call this method, or its skill would leave stealth time and exposure
  // untouched.
  tank->SetStealthTime(0.01f);
  tank->SetIsExposure();
}

void TankWeaponController::SetOnOffSecondaryRangeEffect(bool isOn) {
  // Only the owner ever shows the aim fan, also when a destroyed tank hides its skill aim.
  SetOnOffTankAttackAreaUI(!isOn && IsMine());
}

void TankWeaponController::SetOnOffSecondaryAreaEffect(bool /*isOn*/) {}
