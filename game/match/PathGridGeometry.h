#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

// The bots' walkability grid over the crown arena: 58 x 58 nodes, one world unit apart, centred on
// the world origin. Node (x, y) stands for the world point (x - 28.5, 0, 28.5 - y).
struct PathGridGeometry {
  static constexpr int kNodeRow = 58;
  static constexpr int kNodeCount = kNodeRow * kNodeRow;
  static constexpr float kPosOffset = 28.5f;

  // Position of node (x, y) in the resource's token order and in every per-node array.
  static constexpr int Index(int x, int y) { return x * kNodeRow + y; }

  static engine::Vector3 NodePosition(int x, int y) {
    return {static_cast<float>(x) - kPosOffset, 0, kPosOffset - static_cast<float>(y)};
  }
  // The node a world point falls on; indices may lie outside the grid.
  static int NodeX(const engine::Vector3& point) { return engine::Mathf::RoundToInt(point.x + kPosOffset); }
  static int NodeY(const engine::Vector3& point) { return engine::Mathf::RoundToInt(kPosOffset - point.z); }
};
