/*
 * Appends skins to a tank's list in call order, duplicates included.
 */
#include "game/data/TankStat.h"

void TankStat::AddSkinInfo(int skinIndex, const std::string& name, int rubyPrice, int goldPrice) {
  _tankSkinConfigList.emplace_back(skinIndex, name, rubyPrice, goldPrice);
}
