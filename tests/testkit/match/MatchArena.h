#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace testkit::match {

// A small practice-style arena built in code, registered as the stage scenes "GameScene_Crown"
// (free-for-all) and "PracticeScene" (practice), beside an empty lobby "MenuScene_Photon".
// Layout (y up, +z forward), 40 x 40 units centred on the origin:
// - "Floor": a box tagged "WallTag" on the Ground layer, its top at y = 0;
// - "WallNorth", "WallSouth", "WallEast", "WallWest": walls tagged "WallTag" around the floor;
// - "Bush": a bush trigger tagged "BushZoneTag" (id 1) centred at kBushCentre, 4 x 2 x 4;
// - "Crown": one crown pick-up lying at kCrownSpot; "PropA", "PropB": destructible props tagged
//   "PropTag" at kPropSpots;
// - "Stage": the stage (free-for-all or practice) with the eight start points kStartPoints;
// - "GameManager", "BattleCamera" (camera + CameraController), the battle canvas, the transfer
//   popup and the effect registry.
class MatchArena {
 public:
  static constexpr float kHalfSize = 20.0f;
  static constexpr engine::Vector3 kBushCentre{10, 0, 10};
  static constexpr engine::Vector3 kCrownSpot{-10, 0.3f, 10};
  static inline const std::vector<engine::Vector3> kPropSpots{{-10, 0, -10}, {10, 0, -10}};
  static inline const std::vector<engine::Vector3> kStartPoints{
      {-6, 0, -6}, {6, 0, -6}, {-6, 0, 6}, {6, 0, 6}, {0, 0, -12}, {0, 0, 12}, {-12, 0, 0}, {12, 0, 0}};

  static void Register(engine::World& world);
};

}  // namespace testkit::match
