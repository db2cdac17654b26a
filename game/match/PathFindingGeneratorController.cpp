/*
 * Turns live scene objects into the text of the walkability grid. A marker's name carries its
 * node's coordinates and is the only link between laying, reading and clearing, so all three go
 * through NodeName. The saved pattern depends on the contacts reported between the two key
 * presses, since each contact switches a renderer off.
 */
#include "game/match/PathFindingGeneratorController.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

void PathFindingGeneratorController::Update() {
  const auto& input = engine::Input::Current();
  if (input.GetKeyUp(engine::KeyCode::G)) LayMarkers();
  if (input.GetKeyUp(engine::KeyCode::H)) SaveGrid();
}

std::string PathFindingGeneratorController::NodeName(int x, int y) {
  return "Node_" + std::to_string(x) + "_" + std::to_string(y);
}

void PathFindingGeneratorController::LayMarkers() {
  for (int x = 0; x < _nodeRow; ++x) {
    for (int y = 0; y < _nodeRow; ++y) {
      engine::GameObject* marker =
          GetWorld().Templates().Instantiate(_nodeObjPrefab, {}, {}, &GetTransform());
      if (!marker) {
        engine::Log::Error("Grid marker template \"" + _nodeObjPrefab + "\" is unknown");
        return;
      }
      marker->SetName(NodeName(x, y));
      marker->GetTransform().SetLocalScale({1, 1, 1});
      // World z falls as y rises: node (0, 0) lands at (-28.5, 0.6, 28.5) and node (57, 57) at
      // (28.5, 0.6, -28.5).
      marker->GetTransform().SetLocalPosition(
          {static_cast<float>(x) - _posOffset, 0.6f, _posOffset - static_cast<float>(y)});
    }
  }
}

// Tokens follow PathGridGeometry::Index, y running fastest, so node (1, 0) is token 58.
std::string PathFindingGeneratorController::GridText() const {
  std::string text;
  for (int x = 0; x < _nodeRow; ++x) {
    for (int y = 0; y < _nodeRow; ++y) {
      const engine::Transform* marker = GetTransform().Find(NodeName(x, y));
      const auto* renderer = marker ? marker->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
      if (!text.empty()) text += '_';
      // A node whose marker or renderer is missing counts as blocked.
      text += renderer && renderer->IsEnabled() ? '1' : '0';
    }
  }
  return text + "\r\n";
}

void PathFindingGeneratorController::SaveGrid() {
  const std::string text = GridText();
  std::string bytes = "\xFF\xFE";  // UTF-16 little-endian with its byte-order mark; the text is ASCII
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  std::error_code error;
  if (_outputFile.has_parent_path()) std::filesystem::create_directories(_outputFile.parent_path(), error);
  std::ofstream file(_outputFile, std::ios::binary | std::ios::trunc);
  // The flush forces buffered bytes out, so a failed write shows up before the markers are
  // destroyed.
  if (!(file << bytes) || !file.flush()) {
    // The markers stay, so the developer can fix the folder and press H again.
    engine::Log::Error("Grid not saved to \"" + _outputFile.string() + "\"");
    return;
  }
  engine::Log::Info("Save Success");
  for (int x = 0; x < _nodeRow; ++x) {
    for (int y = 0; y < _nodeRow; ++y) {
      if (engine::Transform* marker = GetTransform().Find(NodeName(x, y)))
        engine::Destroy(&marker->GetGameObject());
    }
  }
}
