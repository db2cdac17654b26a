/*
 * Places buttons by two counters that persist between calls, so a layout drawn again needs
 * ResetButtons first.
 */
#include "game/devtools/ButtonGrid.h"

#include "engine/ui/Rect.h"
#include "game/devtools/DevGui.h"

bool ButtonGrid::Button(std::string_view title) {
  // With begin.x 10, size.x 100 and gap.x 5, the third button stands at 10 + 2 × 105 = 220.
  const engine::Rect rect{begin.x + static_cast<float>(buttonCount) * (size.x + gap.x),
                          begin.y + static_cast<float>(buttonLineCount) * (size.y + gap.y), size.x, size.y};
  ++buttonCount;
  return DevGui::Current().Button(rect, title);
}

void ButtonGrid::NextLine() {
  buttonCount = 0;
  ++buttonLineCount;
}

void ButtonGrid::ResetButtons() {
  buttonCount = 0;
  buttonLineCount = 0;
}
