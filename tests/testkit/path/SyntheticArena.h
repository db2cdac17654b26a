#pragma once

#include <cstdint>
#include <string>

#include "game/match/PathGridText.h"

namespace testkit {

// Arena-like walkability grids of the crown arena's size, made from a seed: a blocked rim outside
// the arena's walls, crates, wall runs with gaps, pillars, and sealed rooms whose inside no path
// reaches.
class SyntheticArena {
 public:
  static PathGridText::Walkable Make(uint32_t seed);
  // The grid resource's text: "1" and "0" tokens joined by "_", ending with a line break.
  static std::string ToText(const PathGridText::Walkable& walkable);
  // The same text as the grid tool's file: UTF-16 little-endian with a byte-order mark.
  static std::string ToUtf16File(const std::string& text);
};

}  // namespace testkit
