/*
 * Reads and steers a graphic's alpha fade by passing it the world's current time, and combines the
 * result with colour and group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Graphic::GetAlpha() const {
  return _fade.Value(GetWorld().GetTime());
}

void Graphic::SetAlpha(float alpha) {
  _fade.Set(alpha);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  if (!IsActiveAndEnabled()) duration = 0;
  _fade.Start(alpha, duration, ignoreTimeScale, GetWorld().GetTime());
}

bool Graphic::IsFading() const {
  return _fade.IsRunning(GetWorld().GetTime());
}

// The factors multiply: colour 0.5, fade 0.5 and groups 0.8 give 0.2, and a single zero hides the
// graphic.
float Graphic::GetVisibleAlpha() const {
  return _color.a * GetAlpha() * CanvasGroup::CombinedAlpha(GetGameObject());
}

RectTransform* Graphic::GetRectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject().GetComponentInParent<Canvas>();
}

void Graphic::OnDisable() {
  _fade.Freeze(GetWorld().GetTime());
}

}  // namespace engine
