#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace engine {

// The texture resources of one world, by resource path ("TankSkinTexture/Destroyer/SkinTexture0").
// Scenes register the textures they may load, with their sizes. A loaded texture stays in memory,
// the same object for every load, until UnloadUnusedAssets finds that nothing holds it any more.
class TextureResources : public WorldService {
 public:
  explicit TextureResources(World& /*world*/) {}

  // The service of the current world.
  static TextureResources& Current();

  // Makes `resourcePath` loadable; registering it again changes nothing.
  void Register(std::string_view resourcePath, int width, int height);
  // The loaded texture, loading it first when needed; null (with a warning) for an unregistered path.
  TexturePtr Load(std::string_view resourcePath);
  // Drops every loaded texture that only this service holds; returns how many.
  size_t UnloadUnusedAssets();

  bool IsLoaded(std::string_view resourcePath) const { return _loaded.contains(resourcePath); }
  size_t LoadedCount() const { return _loaded.size(); }

 private:
  struct Size {
    int width = 0;   // pixels
    int height = 0;  // pixels
  };
  std::map<std::string, Size, std::less<>> _registered;
  std::map<std::string, TexturePtr, std::less<>> _loaded;
};

}  // namespace engine
