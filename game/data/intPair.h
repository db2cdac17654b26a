#pragma once

// Two integers: upgrade costs (cards, gold), league tier ranges (minimum, maximum points), grid nodes.
class intPair {
 public:
  intPair(int x, int y) : _x(x), _y(y) {}

  int _x;
  int _y;

  bool operator==(const intPair&) const = default;
};
