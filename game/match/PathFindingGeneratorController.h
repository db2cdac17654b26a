#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "game/match/PathGridGeometry.h"

// Developer tool that makes the walkability grid: G lays a marker on every node, the physics world
// switches off the markers that touch scenery, and H writes the remaining pattern and clears the
// markers. The tool's object must sit at the world origin.
class PathFindingGeneratorController : public engine::Component {
 public:
  static constexpr int _nodeRow = PathGridGeometry::kNodeRow;
  static constexpr float _posOffset = PathGridGeometry::kPosOffset;
  static constexpr const char* kOutputFile = "Assets/Resources/PathData/CrownMap.txt";

  // nodeObjPrefab: the marker's template path (a renderer, a collider and a
  // PathFindingNodeController); outputFile: where H writes the grid.
  explicit PathFindingGeneratorController(std::string nodeObjPrefab,
                                          std::filesystem::path outputFile = kOutputFile)
      : _nodeObjPrefab(std::move(nodeObjPrefab)), _outputFile(std::move(outputFile)) {}

 protected:
  void Update() override;

 private:
  static std::string NodeName(int x, int y);
  void LayMarkers();
  void SaveGrid();
  std::string GridText() const;

  std::string _nodeObjPrefab;
  std::filesystem::path _outputFile;
};
