#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through a list of points, with widths and colours from start to end.
class LineRenderer : public Renderer {
 public:
  size_t GetPositionCount() const { return _positions.size(); }
  // New points are at the origin.
  void SetPositionCount(size_t count) { _positions.resize(count); }
  const std::vector<Vector3>& GetPositions() const { return _positions; }
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  // An index past the end is refused with a warning (returns false) / reads as the origin.
  bool SetPosition(size_t index, const Vector3& position);
  Vector3 GetPosition(size_t index) const;

  bool UsesWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
  bool IsLoop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }

  // World units.
  float GetStartWidth() const { return _startWidth; }
  float GetEndWidth() const { return _endWidth; }
  void SetWidths(float start, float end);
  const Color& GetStartColor() const { return _startColor; }
  const Color& GetEndColor() const { return _endColor; }
  void SetColors(const Color& start, const Color& end);

 private:
  std::vector<Vector3> _positions;
  bool _useWorldSpace = true;
  bool _loop = false;
  float _startWidth = 1.0f;
  float _endWidth = 1.0f;
  Color _startColor = Color::White();
  Color _endColor = Color::White();
};

}  // namespace engine
