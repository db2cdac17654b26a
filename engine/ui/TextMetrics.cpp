/*
 * Estimates the size of a text from a few font metrics, without looking at single glyphs. The text
 * is split at newlines, each line is decoded into code points, and their advances are added up in
 * ems; only the public methods bring in the font size. The preferred width ignores wrapping, while
 * the height is the wrapped line count times the line height. No state is kept between calls.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The next code point of UTF-8 text; a malformed byte counts as one narrow character.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 1;
  // A sequence cut off by the end of the text is read as a single byte, so the reads below stay
  // inside the view.
  if (at + length > text.size()) length = 1;
  // The mask keeps the lead byte's payload bits: for length 3, 0x7F >> 3 is 0x0F, so 0xE2 gives 2.
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(at + i) & 0x3F);
  at += length;
  return cp;
}

bool IsWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60);
}

float Advance(uint32_t cp, const Font::Metrics& m) {
  if (cp == ' ') return m.spaceAdvance;
  return IsWide(cp) ? m.wideAdvance : m.narrowAdvance;
}

// Width in ems of each word of a line, and of the space between words.
std::vector<float> WordWidths(std::string_view line, const Font::Metrics& m) {
  std::vector<float> words;
  float current = 0;
  bool inWord = false;
  for (size_t at = 0; at < line.size();) {
    uint32_t cp = NextCodePoint(line, at);
    if (cp == ' ') {
      // Runs of spaces, and spaces at either end of the line, add no empty words.
      if (inWord) words.push_back(current);
      current = 0;
      inWord = false;
      continue;
    }
    current += Advance(cp, m);
    inWord = true;
  }
  if (inWord) words.push_back(current);
  return words;
}

float LineWidth(std::string_view line, const Font::Metrics& m) {
  float width = 0;
  for (size_t at = 0; at < line.size();) width += Advance(NextCodePoint(line, at), m);
  return width;
}

// A trailing newline yields a last empty line, so "a\n" is visited as two lines, and empty text as
// one.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

int WrappedLines(std::string_view line, const Font::Metrics& m, float wrapEms) {
  int lines = 1;
  float used = 0;
  for (float word : WordWidths(line, m)) {
    float needed = used == 0 ? word : used + m.spaceAdvance + word;
    if (needed <= wrapEms) {
      used = needed;
      continue;
    }
    if (used > 0) ++lines;
    // A word wider than the line breaks where it must.
    int extra = word > wrapEms ? static_cast<int>(std::ceil(word / wrapEms)) - 1 : 0;
    lines += extra;
    used = word - static_cast<float>(extra) * wrapEms;
  }
  return lines;
}

}  // namespace

float TextMetrics::PreferredWidth(std::string_view text, const Font& font, int fontSize) {
  float widest = 0;
  ForEachLine(text,
              [&](std::string_view line) { widest = std::max(widest, LineWidth(line, font.GetMetrics())); });
  return widest * static_cast<float>(fontSize);
}

int TextMetrics::LineCount(std::string_view text, const Font& font, int fontSize, float wrapWidth) {
  if (text.empty()) return 0;
  int lines = 0;
  bool wraps = wrapWidth > 0 && fontSize > 0;
  // Converting the width once lets words be compared in ems: 200 units at size 20 are 10 ems.
  float wrapEms = wraps ? wrapWidth / static_cast<float>(fontSize) : 0;
  ForEachLine(text, [&](std::string_view line) {
    lines += wraps ? WrappedLines(line, font.GetMetrics(), wrapEms) : 1;
  });
  return lines;
}

float TextMetrics::PreferredHeight(std::string_view text, const Font& font, int fontSize, float lineSpacing,
                                   float wrapWidth) {
  int lines = LineCount(text, font, fontSize, wrapWidth);
  return static_cast<float>(lines) * static_cast<float>(fontSize) * font.GetMetrics().lineHeight *
         lineSpacing;
}

}  // namespace engine
