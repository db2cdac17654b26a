/*
 * Adds a sprite and a colour to the material slots of Renderer; the sprite is null until set and
 * the colour starts white.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite shown in the world.
class SpriteRenderer : public Renderer {
 public:
  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

 private:
  SpritePtr _sprite;
  Color _color = Color::White();
};

}  // namespace engine
