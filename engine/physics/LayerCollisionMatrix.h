#pragma once

#include <cstdint>

namespace engine {

// Which physics layers meet (collide and report contacts). Symmetric; the table is in the .cpp.
class LayerCollisionMatrix {
 public:
  // False for a layer outside 0..31.
  static bool Meets(int a, int b);
  // Bits of every layer that layer meets (0 for a layer outside 0..31).
  static uint32_t MaskOf(int layer);
};

}  // namespace engine
