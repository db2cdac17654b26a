#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

// Switches the image on its object among its pictures by index (a tank type, a league, an icon
// variant). Indices often come from the server or from other players, so each one is checked.
class SpriteChangeController : public engine::Component {
 public:
  explicit SpriteChangeController(std::vector<engine::SpritePtr> sprite = {}) : _sprite(std::move(sprite)) {}

  // An index outside the pictures logs a warning and leaves the image as it is.
  void SetSprite(int index, bool isSetNativeSize);
  int GetSpriteIndex() const { return _spriteIndex; }

 private:
  std::vector<engine::SpritePtr> _sprite;
  int _spriteIndex = 0;  // the last index shown
};
