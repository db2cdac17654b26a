/*
 * Buffers touch input and turns it into commands for one tank. The setters only record what the
 * pads are doing; Update then drives the motor, the aim and the skill in that order, and only for
 * a tank that is the player's own. Releases are kept as flags until an update consumes them, so
 * each is acted on once even when it arrives between frames.
 */
#include "game/ui/battle/JoypadUIController.h"

#include "game/battle/tank/TankController.h"
#include "game/battle/tank/TankMotor.h"
#include "game/battle/weapons/TankWeaponController.h"

void JoypadUIController::Awake() {
  _instance = this;
}

void JoypadUIController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void JoypadUIController::SetTank(TankController* tank) {
  _tank = tank;
}

void JoypadUIController::UsePublicSkill() {
  _isPublicSkillActive = false;
}

void JoypadUIController::PressPublicSkillButton() {
  TankController* tank = _tank.Get();
  if (!_isPublicSkillActive || tank == nullptr) return;
  // The button is switched off only if the tank accepted the skill; a refused press leaves it
  // usable.
  if (tank->UsePublicSkill()) UsePublicSkill();
}

void JoypadUIController::SetMoveInput(std::optional<engine::Vector3> direction) {
  _moveInput = direction;
}

void JoypadUIController::SetAimInput(std::optional<engine::Vector3> direction) {
  if (direction) {
    _aimInput = direction;
    _aimHeld = true;
  } else if (_aimHeld) {
    _aimHeld = false;
    _aimReleased = true;
  }
}

void JoypadUIController::SetSkillInput(const engine::Vector3& stick) {
  _skillStick = stick;
}

void JoypadUIController::ReleaseSkillInput(bool inCancelRing) {
  // Without a drag there is nothing to fire or cancel, and a stray release must not carry over
  // into the next drag.
  if (!_skillStick) return;
  _skillReleased = true;
  _skillCancelled = inCancelRing;
}

void JoypadUIController::Update() {
  TankController* tank = _tank.Get();
  if (tank == nullptr || !tank->IsMine()) return;
  // Once the elapsed cool time reaches the full cool time, the button becomes usable again.
  if (!_isPublicSkillActive && tank->GetPublicSkillCurrentCoolTime() >= tank->GetPublicSkillCoolTime()) {
    _isPublicSkillActive = true;
  }
  DriveMotor(*tank);
  DriveAim(*tank);
  DriveSkill(*tank);
}

// The up vector is the motor's "stand still".
void JoypadUIController::DriveMotor(TankController& tank) const {
  // During a dash the motor keeps its direction, because the pad would otherwise overwrite it on
  // every frame.
  if (!_isMovePadEnabled || tank.GetTankState() == TankController::TankState::Dash) return;
  TankMotor* motor = tank.GetTankMotor();
  if (motor == nullptr) return;
  motor->SetMoveDirection(_moveInput.value_or(engine::Vector3::Up()));
}

void JoypadUIController::DriveAim(TankController& tank) {
  if (_aimHeld && _aimInput) {
    tank.SetTurretDirection(*_aimInput);
    tank.FirePrimaryWeapon();
  }
  if (_aimReleased) {
    _aimReleased = false;
    if (TankWeaponController* weapon = tank.GetTankWeapon()) weapon->FireEnd();
  }
}

void JoypadUIController::DriveSkill(TankController& tank) {
  if (!_skillStick) return;
  if (!_skillReleased) {
    tank.SetSecondaryWeaponAimPoint1(*_skillStick);
    // A centred stick has length 0 and no direction, so the turret is left as it is. This runs
    // after DriveAim, so with both pads held the skill pad sets the turret last.
    if (_skillStick->SqrMagnitude() > 0) tank.SetTurretDirection(*_skillStick);
    return;
  }
  if (_skillCancelled) {
    tank.SetOffAimPoint();
  } else {
    tank.FireSecondaryWeapon();
  }
  // Clearing the stick together with both flags ends the gesture; otherwise the next update would
  // fire or cancel again.
  _skillStick.reset();
  _skillReleased = false;
  _skillCancelled = false;
}

TankController* JoypadUIController::GetTank() const {
  return _tank.Get();
}
