/*
 * Fills one skill grade from a JSON object, ending with Finish.
 */
#include "game/data/ConfigSkillTier.h"

ConfigSkillTier::ConfigSkillTier(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tier", tier);
  reader.ReadInt("max_level", max_level);
  reader.ReadString("name", name);
  Finish(reader);
}
