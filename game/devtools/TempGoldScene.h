#pragma once

namespace engine {
class World;
}

// "TempGoldScene": the empty scene MemoryTestScene switches to, so that what the first scene held
// can be unloaded. It holds only a camera.
class TempGoldScene {
 public:
  static constexpr const char* kName = "TempGoldScene";

  static void Register(engine::World& world);
  static void Build();
};
