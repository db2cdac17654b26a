#pragma once

namespace engine {
class World;
}

// "MemoryTestScene": the developer scene of MemoryTestController, a cube whose shared material takes
// the skin textures, and the controller. Registering it also registers the three skin textures and
// "TempGoldScene", the scene its G key switches to.
class MemoryTestScene {
 public:
  static constexpr const char* kName = "MemoryTestScene";

  static void Register(engine::World& world);
  static void Build();
};
