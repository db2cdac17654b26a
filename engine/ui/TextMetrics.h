#pragma once

#include <string_view>

#include "engine/ui/Font.h"

namespace engine {

// Deterministic size estimates of a text: characters take the font's narrow or wide advance
// (Hangul, kana and CJK are wide), lines are as tall as the font's line height times the line
// spacing. Wrapping breaks at spaces, and inside a word only when the word alone is too wide.
class TextMetrics {
 public:
  // Canvas units; the widest line.
  static float PreferredWidth(std::string_view text, const Font& font, int fontSize);
  // Lines after wrapping at wrapWidth (no wrapping when wrapWidth <= 0); 0 for empty text.
  static int LineCount(std::string_view text, const Font& font, int fontSize, float wrapWidth);
  static float PreferredHeight(std::string_view text, const Font& font, int fontSize, float lineSpacing,
                               float wrapWidth);
};

}  // namespace engine
