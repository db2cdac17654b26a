/*
 * Makes immutable shared textures, raising negative sizes to 0: -4 x 8 becomes 0 x 8.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const Texture> Texture::Create(std::string name, int width, int height) {
  return std::make_shared<const Texture>(std::move(name), std::max(width, 0), std::max(height, 0));
}

}  // namespace engine
