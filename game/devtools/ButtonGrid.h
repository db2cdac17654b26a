#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

// Lays the developer screens' buttons out in lines: button n of line m stands at
// begin + (n × (size.x + gap.x), m × (size.y + gap.y)), in screen pixels from the top left.
class ButtonGrid {
 public:
  ButtonGrid(engine::Vector2 begin, engine::Vector2 size, engine::Vector2 gap)
      : begin(begin), size(size), gap(gap) {}

  // Draws the next button of the line; true in the frame it is pressed.
  bool Button(std::string_view title);
  void NextLine();
  void ResetButtons();

  engine::Vector2 begin;
  engine::Vector2 size;
  engine::Vector2 gap;
  int buttonCount = 0;
  int buttonLineCount = 0;
};
