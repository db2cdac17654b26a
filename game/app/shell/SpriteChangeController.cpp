/*
 * Swaps the object's image for one of the stored pictures after checking the index. With 4
 * pictures, 0 to 3 pass while -1 and 4 are refused; an empty list refuses every index.
 */
#include "game/app/shell/SpriteChangeController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
  if (index < 0 || static_cast<size_t>(index) >= _sprite.size()) {
    engine::Log::Warning("SetSprite: index " + std::to_string(index) + " is outside the " +
                         std::to_string(_sprite.size()) + " pictures of " + GetGameObject().GetName());
    return;
  }
  auto* image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Warning("SetSprite: no image on " + GetGameObject().GetName());
    return;
  }
  // Stored only after both checks, so a refused call keeps the index of the last picture shown.
  _spriteIndex = index;
  image->SetSprite(_sprite[static_cast<size_t>(index)]);
  if (isSetNativeSize) image->SetNativeSize();
}
