/*
 * Fills one upgrade step from JSON: its grade, level, and the cards and gold needed.
 */
#include "game/data/ConfigSkillLevel.h"

ConfigSkillLevel::ConfigSkillLevel(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tier", tier);
  reader.ReadInt("level", level);
  reader.ReadInt("require_count", require_count);
  reader.ReadInt("require_gold", require_gold);
  Finish(reader);
}
