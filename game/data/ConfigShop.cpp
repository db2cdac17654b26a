/*
 * Fills one shop pack from JSON; price_ruby and product_id are both read, whichever of them the
 * pack is sold by.
 */
#include "game/data/ConfigShop.h"

ConfigShop::ConfigShop(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("shop_idx", shop_idx);
  reader.ReadString("name", name);
  reader.ReadInt("reward_ruby", reward_ruby);
  reader.ReadInt("reward_gold", reward_gold);
  reader.ReadInt("bonus", bonus);
  reader.ReadInt("price_ruby", price_ruby);
  reader.ReadString("product_id", product_id);
  Finish(reader);
}
