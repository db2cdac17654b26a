/*
 * Fills one tank skin from a JSON object, with the gold price, ruby price and bundle flag read
 * independently.
 */
#include "game/data/ConfigTankSkin.h"

ConfigTankSkin::ConfigTankSkin(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("skin_idx", skin_idx);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadString("name", name);
  reader.ReadInt("price_gold", price_gold);
  reader.ReadInt("price_ruby", price_ruby);
  reader.ReadBool("bundle", bundle);
  Finish(reader);
}
