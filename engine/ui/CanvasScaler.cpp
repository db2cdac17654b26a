/*
 * Computes a canvas's scale from the screen size. Setters keep the old value on unusable input, so
 * the reference sizes stay above 0 for the divisions.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
  if (resolution.x > 0 && resolution.y > 0) _reference = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isfinite(match)) _match = Mathf::Clamp01(match);
}

void CanvasScaler::SetScaleFactor(float factor) {
  if (std::isfinite(factor) && factor > 0) _constantFactor = factor;
}

float CanvasScaler::ComputeScaleFactor() const {
  if (_mode == ScaleMode::ConstantPixelSize) return _constantFactor;
  // Logarithms balance opposite ratios: double width and half height give 1 and -1, so a match of
  // 0.5 yields scale 1.
  float logWidth = std::log2(static_cast<float>(Screen::Width()) / _reference.x);
  float logHeight = std::log2(static_cast<float>(Screen::Height()) / _reference.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
}

}  // namespace engine
