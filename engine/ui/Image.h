#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture on a canvas. A filled image shows the fill amount's share of its picture.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
  // The sprite's name, empty without one.
  std::string GetSpriteName() const { return _sprite ? _sprite->GetName() : std::string(); }

  Type GetType() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  float GetFillAmount() const { return _fillAmount; }
  // Clamped to [0, 1]; NaN reads as 0.
  void SetFillAmount(float amount);

  // Resizes the rectangle to the sprite's own size; nothing without a sprite or rectangle.
  void SetNativeSize();

 private:
  SpritePtr _sprite;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
};

}  // namespace engine
