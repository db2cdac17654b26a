#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "game/types/TankType.h"

namespace engine {
class Renderer;
}

// The skins of one tank type and the renderers that wear them; the lobby's display tanks use it too.
class TankSkinController : public engine::Component {
 public:
  using TankType = ::TankType;

  TankSkinController(TankType tankType, std::vector<engine::MaterialPtr> skinMaterial,
                     const std::vector<engine::Renderer*>& meshRenderers);

  // An index outside the skin list wears skin 0.
  void SetSkin(int index);

  TankType GetTankType() const { return _tankType; }
  int GetSkinCount() const { return static_cast<int>(_skinMaterial.size()); }

 private:
  TankType _tankType;
  std::vector<engine::MaterialPtr> _skinMaterial;
  std::vector<engine::Handle<engine::Renderer>> _meshRenderers;
  std::string _path;
};
