/*
 * Switches a bush between two looks. Awake gathers the renderers once, and each change of state
 * gives all of them the same shared material. The flag makes a repeated call do nothing.
 */
#include "game/match/BushZoneController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

BushZoneController::BushZoneController(int bushZoneId, engine::MaterialPtr normalStateMaterial,
                                       engine::MaterialPtr hideStateMaterial)
    : _bushZoneId(bushZoneId),
      _normalStateMaterial(std::move(normalStateMaterial)),
      _hideStateMaterial(std::move(hideStateMaterial)) {}

void BushZoneController::Awake() {
  for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    _renderers.emplace_back(renderer);
  }
}

void BushZoneController::SetHideState() {
  if (_isHideState) return;
  SetMaterial(_hideStateMaterial);
  _isHideState = true;
}

void BushZoneController::SetNormalState() {
  // The flag starts false, so a first call here changes nothing and the bush keeps the material it
  // was built with.
  if (!_isHideState) return;
  SetMaterial(_normalStateMaterial);
  _isHideState = false;
}

void BushZoneController::SetMaterial(const engine::MaterialPtr& material) {
  for (const auto& renderer : _renderers) {
    // A handle is empty once its renderer is destroyed; the others still change.
    if (renderer) renderer->SetSharedMaterial(material);
  }
}
