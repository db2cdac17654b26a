#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

// Switches the world sprite on its object among its pictures by index (animations and scene events).
class SpriteRendererChangeController : public engine::Component {
 public:
  explicit SpriteRendererChangeController(std::vector<engine::SpritePtr> sprite = {})
      : _sprite(std::move(sprite)) {}

  // An index outside the pictures logs a warning and leaves the sprite as it is.
  void SetSprite(int spriteIndex);

 private:
  std::vector<engine::SpritePtr> _sprite;
};
