/*
 * Guards the fill amount and fits an image's rectangle to its sprite.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!_sprite || !rect) return;
  Vector2 size = _sprite->GetSize();
  // With both anchors on one point the parent adds nothing to the size, so the size delta alone
  // decides it.
  rect->SetAnchors(rect->GetAnchorMin(), rect->GetAnchorMin());
  rect->SetSizeDelta(size);
}

}  // namespace engine
