#pragma once

namespace engine {
class World;
}

// Registers every scene the client knows with the world's scene manager.
class GameScenes {
 public:
  static void Register(engine::World& world);
};
