/*
 * Paints a walkability grid in layers from one seeded generator, then renders it as token text and
 * as UTF-16 bytes. Make starts from a fully blocked grid and opens the interior; crates, wall
 * runs, pillars and rooms follow, and a later layer overwrites an earlier one. Every draw advances
 * the shared generator, so adding or moving a draw changes what is painted after it.
 */
#include "tests/testkit/path/SyntheticArena.h"

#include <random>

namespace testkit {
namespace {

constexpr int kRow = PathGridGeometry::kNodeRow;

class Painter {
 public:
  Painter(PathGridText::Walkable& walkable, uint32_t seed) : _walkable(walkable), _random(seed) {}

  // The range must not be empty, or the modulo divides by zero; Draw(1, 3) gives 1 or 2.
  int Draw(int minInclusive, int maxExclusive) {
    return minInclusive + static_cast<int>(_random() % static_cast<uint32_t>(maxExclusive - minInclusive));
  }
  void Fill(int x0, int y0, int width, int height, bool clear) {
    for (int x = x0; x < x0 + width; ++x) {
      for (int y = y0; y < y0 + height; ++y) {
        // Cells off the grid are skipped, so a shape may hang over the edge.
        if (x >= 0 && x < kRow && y >= 0 && y < kRow) _walkable[PathGridGeometry::Index(x, y)] = clear;
      }
    }
  }
  // A hollow room; its inside stays walkable but sealed.
  void Room(int x0, int y0, int size) {
    // The order matters: size 6 blocks 6x6 cells, then reopens the inner 4x4, leaving a wall one
    // cell thick.
    Fill(x0, y0, size, size, false);
    Fill(x0 + 1, y0 + 1, size - 2, size - 2, true);
  }

 private:
  PathGridText::Walkable& _walkable;
  std::mt19937 _random;
};

}  // namespace

PathGridText::Walkable SyntheticArena::Make(uint32_t seed) {
  PathGridText::Walkable walkable{};
  Painter paint(walkable, seed);
  paint.Fill(2, 2, kRow - 4, kRow - 4, true);
  for (int i = 0; i < 40; ++i) {  // crates
    const int size = paint.Draw(1, 3);
    paint.Fill(paint.Draw(3, kRow - 4), paint.Draw(3, kRow - 4), size, size, false);
  }
  for (int i = 0; i < 10; ++i) {  // wall runs with a gap
    const bool along = paint.Draw(0, 2) == 0;
    const int length = paint.Draw(6, 16);
    const int x = paint.Draw(4, kRow - 20);
    const int y = paint.Draw(4, kRow - 20);
    // The gap is two cells wide and leaves wall at both ends: length 6 draws 1 to 3, so it reaches
    // cell 4 of 0 to 5 at most.
    const int gap = paint.Draw(1, length - 2);
    paint.Fill(x, y, along ? length : 1, along ? 1 : length, false);
    paint.Fill(along ? x + gap : x, along ? y : y + gap, along ? 2 : 1, along ? 1 : 2, true);
  }
  for (int i = 0; i < 25; ++i)
    paint.Fill(paint.Draw(3, kRow - 3), paint.Draw(3, kRow - 3), 1, 1, false);  // pillars
  // Rooms come last so that no gap or crate breaks their walls. The first ends by cell 24 and the
  // second starts at 34 or later, so they cannot overlap.
  paint.Room(paint.Draw(6, 20), paint.Draw(6, 20), 6);
  paint.Room(paint.Draw(34, 48), paint.Draw(34, 48), 5);
  return walkable;
}

std::string SyntheticArena::ToText(const PathGridText::Walkable& walkable) {
  std::string text;
  for (size_t i = 0; i < walkable.size(); ++i) {
    if (i > 0) text += '_';
    text += walkable[i] ? '1' : '0';
  }
  return text + "\r\n";
}

std::string SyntheticArena::ToUtf16File(const std::string& text) {
  std::string bytes = "\xFF\xFE";
  // A zero high byte is right for ASCII only, which is all ToText produces.
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

}  // namespace testkit
