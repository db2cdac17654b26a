#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Vector3.h"

class TankController;

// The touch controls of the local tank: a move pad, an aim pad (primary weapon), a skill pad
// (secondary weapon) and the public-skill button. Pointer handlers (or a test, or the keyboard)
// set the pads' input; the frame update turns it into the tank calls.
class JoypadUIController : public engine::Component {
 public:
  static inline engine::WorldLocal<JoypadUIController*> _instance = nullptr;

  // Only stores the tank the controls drive.
  void SetTank(TankController* tank);
  TankController* GetTank() const;
  void UsePublicSkill();
  // The public-skill button: uses the tank's skill when the button is interactable.
  void PressPublicSkillButton();
  bool IsPublicSkillActive() const { return _isPublicSkillActive; }

  // ---- pad input (world-space directions on the ground plane)
  // Dragging the move pad toward `direction`; nullopt: not touched.
  void SetMoveInput(std::optional<engine::Vector3> direction);
  void SetMovePadEnabled(bool enabled) { _isMovePadEnabled = enabled; }
  // Holding the aim pad toward `direction`; nullopt releases it (the weapon's FireEnd).
  void SetAimInput(std::optional<engine::Vector3> direction);
  // Dragging the skill pad: `stick` of length 0 to 1 in the drag direction.
  void SetSkillInput(const engine::Vector3& stick);
  // Releases the skill pad: fires, or cancels the aim when released in the cancel ring.
  void ReleaseSkillInput(bool inCancelRing);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DriveMotor(TankController& tank) const;
  void DriveAim(TankController& tank);
  void DriveSkill(TankController& tank);

  engine::Handle<TankController> _tank;
  bool _isPublicSkillActive = true;
  bool _isMovePadEnabled = true;
  std::optional<engine::Vector3> _moveInput;
  std::optional<engine::Vector3> _aimInput;
  bool _aimHeld = false;
  bool _aimReleased = false;
  std::optional<engine::Vector3> _skillStick;
  bool _skillReleased = false;
  bool _skillCancelled = false;
};
