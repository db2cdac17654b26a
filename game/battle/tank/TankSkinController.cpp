/*
 * Puts one material from the skin list on all of the tank's renderers, skipping those that no
 * longer exist.
 */
#include "game/battle/tank/TankSkinController.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

TankSkinController::TankSkinController(TankType tankType, std::vector<engine::MaterialPtr> skinMaterial,
                                       const std::vector<engine::Renderer*>& meshRenderers)
    : _tankType(tankType),
      _skinMaterial(std::move(skinMaterial)),
      _meshRenderers(meshRenderers.begin(), meshRenderers.end()) {}

void TankSkinController::SetSkin(int index) {
  // Must come before the range check: the fallback to skin 0 needs at least one entry in the list.
  if (_skinMaterial.empty()) return;
  if (index < 0 || index >= GetSkinCount()) {
    engine::Log::Warning("tank",
                         "skin " + std::to_string(index) + " is not in the skin list; skin 0 instead");
    index = 0;
  }
  for (const auto& renderer : _meshRenderers) {
    if (renderer) renderer->SetMaterial(_skinMaterial[index]);
  }
}
