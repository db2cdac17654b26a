#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/match/PathGridGeometry.h"

// Reads the walkability grid resource: tokens separated by "_", token x * 58 + y for node (x, y),
// exactly "1" walkable and anything else blocked; tokens past the grid's count are ignored.
class PathGridText {
 public:
  using Walkable = std::array<bool, PathGridGeometry::kNodeCount>;

  // nullopt when the text holds fewer tokens than the grid has nodes. One trailing line break, as
  // the grid tool writes it, belongs to no token.
  static std::optional<Walkable> Parse(std::string_view text);
};
