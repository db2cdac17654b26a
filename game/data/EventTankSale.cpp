/*
 * Reads a tank sale from JSON; end_second stays a relative number of seconds here.
 */
#include "game/data/EventTankSale.h"

EventTankSale::EventTankSale(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadInt("price_gold", price_gold);
  reader.ReadInt64("end_second", end_second);
  Finish(reader);
}
