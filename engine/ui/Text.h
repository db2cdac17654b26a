#pragma once

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A text label. Its preferred size is estimated from the font's metrics (see TextMetrics), so
// layouts that depend on it repeat exactly.
class Text : public Graphic {
 public:
  enum class WrapMode { Wrap, Overflow };
  static constexpr int kMaxFontSize = 300;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // Null means the default font.
  const FontPtr& GetFont() const { return _font; }
  void SetFont(FontPtr font) { _font = std::move(font); }
  int GetFontSize() const { return _fontSize; }
  // Clamped to [0, 300].
  void SetFontSize(int size);
  TextAnchor GetAlignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  float GetLineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  WrapMode GetHorizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(WrapMode mode) { _horizontalOverflow = mode; }
  // Markup such as <color=...> is interpreted only when on; names typed by players are shown
  // with it off.
  bool GetSupportRichText() const { return _richText; }
  void SetSupportRichText(bool on) { _richText = on; }

  float GetPreferredWidth() const;
  // Wraps at the rectangle's width when wrapping is on.
  float GetPreferredHeight() const;

 private:
  const Font& MeasuringFont() const;

  std::string _text;
  FontPtr _font;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1.0f;
  WrapMode _horizontalOverflow = WrapMode::Wrap;
  bool _richText = true;
};

}  // namespace engine
