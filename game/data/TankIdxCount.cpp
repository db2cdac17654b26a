/*
 * Reads a tank's pair from JSON; the outcome lands in IsValid() and ParseError().
 */
#include "game/data/TankIdxCount.h"

TankIdxCount::TankIdxCount(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadInt("count", count);
  Finish(reader);
}
