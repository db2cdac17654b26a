#pragma once

#include <utility>
#include <vector>

#include "game/match/PathFindingController.h"
#include "tests/testkit/core/SimulatedWorld.h"
#include "tests/testkit/path/SyntheticArena.h"

// A path finder on a tank object of a fresh world, loaded with a grid the test makes.
class PathFinderFixture {
  testkit::SimulatedWorld _world;  // first: the finder lives on one of its objects

 public:
  using Node = std::pair<int, int>;

  PathFinderFixture()
      : finder(*_world.World().CreateGameObject("Tank")->AddComponent<PathFindingController>()) {}

  // Every node walkable but the ones listed.
  static PathGridText::Walkable OpenGrid(const std::vector<Node>& blocked = {}) {
    PathGridText::Walkable walkable;
    walkable.fill(true);
    for (auto [x, y] : blocked) walkable[PathGridGeometry::Index(x, y)] = false;
    return walkable;
  }
  void Load(const PathGridText::Walkable& walkable) {
    finder.LoadGrid(testkit::SyntheticArena::ToText(walkable));
  }

  std::vector<Node> Path() const {
    std::vector<Node> path;
    for (const PathNode* node : finder.PathList()) path.emplace_back(node->_x, node->_y);
    return path;
  }

  PathFindingController& finder;
};
