/*
 * Limits a label's size and spacing inputs and passes its text to TextMetrics, which recomputes
 * the estimates on each call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

void Text::SetFontSize(int size) {
  _fontSize = std::clamp(size, 0, kMaxFontSize);
}

void Text::SetLineSpacing(float spacing) {
  // NaN or infinity would spread into the preferred height, so such a value leaves the old spacing
  // in place.
  if (std::isfinite(spacing)) _lineSpacing = spacing;
}

const Font& Text::MeasuringFont() const {
  return _font ? *_font : *Font::Default();
}

float Text::GetPreferredWidth() const {
  return TextMetrics::PreferredWidth(_text, MeasuringFont(), _fontSize);
}

float Text::GetPreferredHeight() const {
  // Zero tells TextMetrics not to wrap, which also covers a label without a rectangle.
  float wrapWidth = 0;
  if (_horizontalOverflow == WrapMode::Wrap) {
    if (RectTransform* rect = GetRectTransform()) wrapWidth = rect->GetRect().width;
  }
  return TextMetrics::PreferredHeight(_text, MeasuringFont(), _fontSize, _lineSpacing, wrapWidth);
}

}  // namespace engine
