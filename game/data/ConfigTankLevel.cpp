/*
 * Fills one row of the experience table from a JSON object.
 */
#include "game/data/ConfigTankLevel.h"

ConfigTankLevel::ConfigTankLevel(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("level", level);
  reader.ReadInt("require_exp", require_exp);
  Finish(reader);
}
