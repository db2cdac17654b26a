#pragma once

#include <string>
#include <utility>

// One skin of a tank, as the configuration sells it.
class TankSkin {
 public:
  TankSkin(int skinIndex, std::string name, int ruby, int gold)
      : _skinIndex(skinIndex), _skinName(std::move(name)), _rubyPrice(ruby), _goldPrice(gold) {}

  int _skinIndex;  // the server's skin number
  std::string _skinName;
  int _rubyPrice;  // 0: not sold for rubies
  int _goldPrice;  // 0: not sold for gold
};
