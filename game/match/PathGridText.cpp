/*
 * Cuts the grid text at its separators in one pass, giving one flag per node.
 */
#include "game/match/PathGridText.h"

namespace {

std::string_view WithoutTrailingBreak(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  if (text.ends_with('\n')) return text.substr(0, text.size() - 1);
  return text;
}

}  // namespace

std::optional<PathGridText::Walkable> PathGridText::Parse(std::string_view text) {
  text = WithoutTrailingBreak(text);
  Walkable walkable{};
  size_t begin = 0;
  for (int token = 0; token < PathGridGeometry::kNodeCount; ++token) {
    // After the last token begin is size + 1: "1_0" gives begins 0, 2, then 4 > 3, too short.
    if (begin > text.size()) return std::nullopt;
    const size_t end = std::min(text.find('_', begin), text.size());
    walkable[token] = text.substr(begin, end - begin) == "1";
    begin = end + 1;
  }
  return walkable;
}
