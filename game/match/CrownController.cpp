/*
 * Throws a pickup and settles who collects it: TryConsume and DisableCrown set the same flag, so
 * after either of them later contacts get false.
 */
#include "game/match/CrownController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Constants.h"
#include "game/data/GameData.h"

void CrownController::Awake() {
  _localRigidbody = GetComponent<engine::Rigidbody>();
}

void CrownController::Pop(const engine::Vector3& dir) {
  if (engine::Rigidbody* body = _localRigidbody.Get()) body->SetVelocity(dir);
  // At tutorial step 0 no timer starts, and the pickup stays until something else destroys it.
  if (GameData::_tutorialStep != 0) engine::Destroy(&GetGameObject(), Constants::_crownLifeTime);
}

void CrownController::DisableCrown() {
  _isConsumed = true;
  engine::Destroy(&GetGameObject());
}

bool CrownController::TryConsume() {
  if (_isConsumed || IsDestroying() || GetGameObject().IsDestroying()) return false;
  _isConsumed = true;
  return true;
}
