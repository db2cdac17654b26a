#pragma once

#include <memory>
#include <string>

namespace engine {

// A picture that materials show, by name, with its size in pixels. Headless: no pixels, only what
// a caller can read back. Textures a scene loads by resource path come from TextureResources.
class Texture {
 public:
  // Negative sizes read as 0.
  static std::shared_ptr<const Texture> Create(std::string name, int width, int height);

  const std::string& GetName() const { return _name; }
  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }

  Texture(std::string name, int width, int height) : _name(std::move(name)), _width(width), _height(height) {}

 private:
  std::string _name;
  int _width;
  int _height;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
