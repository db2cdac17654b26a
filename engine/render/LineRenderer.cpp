/*
 * Checks single-point access against the current list and cleans widths before storing them. The
 * point count must be set first, because SetPosition never grows the list.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool LineRenderer::SetPosition(size_t index, const Vector3& position) {
  if (index >= _positions.size()) {
    Log::Warning("render", "line position " + std::to_string(index) + " past the count " +
                               std::to_string(_positions.size()));
    return false;
  }
  _positions[index] = position;
  return true;
}

Vector3 LineRenderer::GetPosition(size_t index) const {
  return index < _positions.size() ? _positions[index] : Vector3::Zero();
}

void LineRenderer::SetWidths(float start, float end) {
  // Negative, NaN and infinite widths become 0, so SetWidths(-1, 2) stores 0 and 2.
  auto width = [](float w) { return std::isfinite(w) && w > 0.0f ? w : 0.0f; };
  _startWidth = width(start);
  _endWidth = width(end);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  _startColor = start;
  _endColor = end;
}

}  // namespace engine
