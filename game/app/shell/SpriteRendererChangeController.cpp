/*
 * Swaps the object's world sprite for one of the stored pictures after checking the index and the
 * renderer; either failure logs a warning and changes nothing.
 */
#include "game/app/shell/SpriteRendererChangeController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

void SpriteRendererChangeController::SetSprite(int spriteIndex) {
  // The test for a negative index comes first, because the cast would turn -1 into a huge unsigned
  // number.
  if (spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= _sprite.size()) {
    engine::Log::Warning("SetSprite: index " + std::to_string(spriteIndex) + " is outside the " +
                         std::to_string(_sprite.size()) + " pictures of " + GetGameObject().GetName());
    return;
  }
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) {
    engine::Log::Warning("SetSprite: no sprite renderer on " + GetGameObject().GetName());
    return;
  }
  renderer->SetSprite(_sprite[static_cast<size_t>(spriteIndex)]);
}
