/*
 * Reads the all-time counters and three lists of per-tank or per-skill counts. A list sent as null
 * stays empty and keeps the record valid, while an absent list key makes it invalid.
 */
#include "game/data/UserStats.h"

UserStats::UserStats(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("league_idx", league_idx);
  reader.ReadInt("league_tier", league_tier);
  reader.ReadInt("rank", rank);
  reader.ReadInt("play_count", play_count);
  ReadNullableRecordList(reader, "use_tank_idxes", use_tank_idxes);
  ReadNullableRecordList(reader, "destroy_tank_idxes", destroy_tank_idxes);
  reader.ReadInt("destroy_streak", destroy_streak);
  reader.ReadInt("big_crown", big_crown);
  reader.ReadInt("crown", crown);
  ReadNullableRecordList(reader, "use_skill_idxes", use_skill_idxes);
  Finish(reader);
}
