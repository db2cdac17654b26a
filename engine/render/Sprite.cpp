#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::string name, float width, float height) {
  // A negative or NaN size would flip layouts; a picture is never smaller than nothing.
  auto size = [](float v) { return v > 0.0f ? v : 0.0f; };
  return std::make_shared<const Sprite>(std::move(name), Vector2{size(width), size(height)});
}

}  // namespace engine
