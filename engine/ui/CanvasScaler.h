#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Sets the scale factor of the canvas on the same object. In ScaleWithScreenSize mode the
// canvas keeps the reference resolution's proportions: a match of 0 keeps the reference width,
// 1 the reference height (the game's canvases keep 720 units of height), values between blend
// the two in logarithmic space.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode GetScaleMode() const { return _mode; }
  void SetScaleMode(ScaleMode mode) { _mode = mode; }
  Vector2 GetReferenceResolution() const { return _reference; }
  // Non-positive sizes are refused.
  void SetReferenceResolution(const Vector2& resolution);
  float GetMatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);
  // ConstantPixelSize only; non-positive factors are refused.
  void SetScaleFactor(float factor);

  float ComputeScaleFactor() const;

 private:
  ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
  Vector2 _reference{1280, 720};
  float _match = 1.0f;
  float _constantFactor = 1.0f;
};

}  // namespace engine
