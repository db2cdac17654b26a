/*
 * Reads a held skill's number, level and card count, all three required.
 */
#include "game/data/UserSkills.h"

UserSkills::UserSkills(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("skill_idx", skill_idx);
  reader.ReadInt("level", level);
  reader.ReadInt("count", count);
  Finish(reader);
}
