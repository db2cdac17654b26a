/*
 * Reads one skin and the tank it belongs to, both as numbers.
 */
#include "game/data/UserTankSkin.h"

UserTankSkin::UserTankSkin(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("skin_idx", skin_idx);
  reader.ReadInt("tank_idx", tank_idx);
  Finish(reader);
}
