#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A font by resource path ("Fonts/BMDOHYEON_ttf") or a built-in one ("Arial.ttf"). Headless: a
// font is its name and the metrics that size text (all in ems, multiples of the font size).
// The fonts under content/ are listed in "Fonts/manifest" with their metrics.
class Font {
 public:
  struct Metrics {
    float lineHeight = 1.15f;    // height of one line
    float narrowAdvance = 0.5f;  // width of a Latin letter, digit or sign
    float wideAdvance = 1.0f;    // width of a Hangul, kana or CJK character
    float spaceAdvance = 0.25f;
  };

  // Null (with a warning) for a path that the manifest does not list.
  static std::shared_ptr<const Font> Load(std::string_view resourcePath);
  // The platform's own fonts: "Arial.ttf". Null (with a warning) for any other name.
  static std::shared_ptr<const Font> GetBuiltin(std::string_view name);
  // The font a text without one is measured with.
  static std::shared_ptr<const Font> Default();

  const std::string& GetName() const { return _name; }
  const Metrics& GetMetrics() const { return _metrics; }

  Font(std::string name, const Metrics& metrics) : _name(std::move(name)), _metrics(metrics) {}

 private:
  std::string _name;
  Metrics _metrics;
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace engine
