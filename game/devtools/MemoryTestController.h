#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

// Developer screen for texture memory: keys released load a skin texture into the cube's shared
// material (A, S, D), unload every texture nothing uses any more (F) or switch to "TempGoldScene"
// (G); the first of them, in that order, wins a frame. Runs only in development builds.
class MemoryTestController : public engine::Component {
 public:
  // What A, S and D load, in that order.
  static constexpr std::array<const char*, 3> kSkinTextures = {"TankSkinTexture/Destroyer/SkinTexture0",
                                                               "TankSkinTexture/Destroyer/SkinTexture1",
                                                               "TankSkinTexture/Destroyer/SkinTexture2"};

  explicit MemoryTestController(engine::Renderer* cube) : _cube(cube) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetMainTexture(const char* resourcePath);

  engine::Handle<engine::Renderer> _cube;
};
