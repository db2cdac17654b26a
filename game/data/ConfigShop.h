#pragma once

#include <cstdint>
#include <string>

#include "game/data/WebProtocolModel.h"

// One shop pack.
class ConfigShop : public WebProtocolModel {
 public:
  explicit ConfigShop(const Json& object);

  int32_t shop_idx = 0;
  std::string name;
  int32_t reward_ruby = 0;
  int32_t reward_gold = 0;
  int32_t bonus = 0;
  int32_t price_ruby = 0;  // the price of a gold pack
  std::string product_id;  // store product id; empty for gold packs
};
