/*
 * Fills one skill and its list of per-level values from JSON; each entry of "detail" becomes a
 * Detail.
 */
#include "game/data/ConfigSkills.h"

ConfigSkills::Detail::Detail(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  int32_t type = 0;
  // Read through an int because the field is an enum; a failed read leaves DURATION in place.
  if (reader.ReadInt("type", type)) deatil_type = static_cast<SKILL_DETAIL_TYPE>(type);
  reader.ReadFloat("begin_stat", begin_stat);
  reader.ReadFloat("factor", factor);
  Finish(reader);
}

ConfigSkills::ConfigSkills(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("skill_idx", skill_idx);
  reader.ReadString("name", name);
  reader.ReadInt("tier", tier);
  reader.ReadFloat("cooltime", cooltime);
  ReadRecordList(reader, "detail", details);
  Finish(reader);
}
