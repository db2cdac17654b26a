#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A picture by name with its own size in pixels. Scenes and templates make the sprites they show;
// images and sprite renderers share them.
class Sprite {
 public:
  static std::shared_ptr<const Sprite> Create(std::string name, float width, float height);

  const std::string& GetName() const { return _name; }
  // Pixels; an image at native size takes this size in canvas units.
  Vector2 GetSize() const { return _size; }

  Sprite(std::string name, Vector2 size) : _name(std::move(name)), _size(size) {}

 private:
  std::string _name;
  Vector2 _size;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
