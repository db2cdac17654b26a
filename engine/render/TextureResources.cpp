/*
 * Keeps two maps keyed by path, one of registered sizes and one of loaded textures, so a path must
 * be registered before its first load, and later loads share one object.
 */
#include "engine/render/TextureResources.h"

#include "engine/core/Log.h"

namespace engine {

TextureResources& TextureResources::Current() {
  return World::Current().Service<TextureResources>();
}

void TextureResources::Register(std::string_view resourcePath, int width, int height) {
  _registered.emplace(std::string(resourcePath), Size{width, height});
}

TexturePtr TextureResources::Load(std::string_view resourcePath) {
  if (const auto loaded = _loaded.find(resourcePath); loaded != _loaded.end()) return loaded->second;
  const auto registered = _registered.find(resourcePath);
  if (registered == _registered.end()) {
    Log::Warning("render", "texture not found: " + std::string(resourcePath));
    return nullptr;
  }
  TexturePtr texture =
      Texture::Create(registered->first, registered->second.width, registered->second.height);
  _loaded.emplace(registered->first, texture);
  return texture;
}

// A use count of 1 means the map holds the last pointer. The registration stays, so a later Load
// builds a new texture.
size_t TextureResources::UnloadUnusedAssets() {
  return std::erase_if(_loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
