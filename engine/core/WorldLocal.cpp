#include "engine/core/WorldLocal.h"

#include "engine/core/World.h"

namespace engine {

WorldLocalStore& WorldLocalStore::Current() {
  static WorldLocalStore detached;  // code that runs before any world exists, or after the last
  World* world = World::CurrentOrNull();
  return world ? world->Locals() : detached;
}

}  // namespace engine
