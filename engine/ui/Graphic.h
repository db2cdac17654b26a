#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/AlphaFade.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws (images, texts). A graphic that is a raycast target takes
// touches inside its rectangle, whatever its alpha. Besides its colour it carries a fade alpha,
// which CrossFadeAlpha moves over time.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // The fade alpha, 1 unless faded.
  float GetAlpha() const;
  // Sets the fade alpha at once, ending a running fade.
  void SetAlpha(float alpha);
  // Fades the fade alpha to alpha over duration seconds, replacing a running fade; a
  // duration of 0, or a graphic that is not active and enabled, takes the value at once.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool IsFading() const;
  // What the eye sees: colour alpha x fade alpha x the alpha of the canvas groups above.
  float GetVisibleAlpha() const;

  RectTransform* GetRectTransform() const;
  // The nearest canvas at or above this object; null outside every canvas.
  Canvas* GetCanvas() const;

 protected:
  // A disabled graphic's fade stops where it got to.
  void OnDisable() override;

 private:
  Color _color = Color::White();
  bool _raycastTarget = true;
  AlphaFade _fade;
};

}  // namespace engine
