/*
 * Reads a skill's pair from JSON; check IsValid() before using either number.
 */
#include "game/data/SkillIdxCount.h"

SkillIdxCount::SkillIdxCount(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("skill_idx", skill_idx);
  reader.ReadInt("count", count);
  Finish(reader);
}
