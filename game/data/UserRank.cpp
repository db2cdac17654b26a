/*
 * Reads one ranking row, with rank as a 64-bit number and the others as 32-bit; no value is
 * range-checked here.
 */
#include "game/data/UserRank.h"

UserRank::UserRank(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt64("rank", rank);
  reader.ReadInt("league_idx", league_idx);
  reader.ReadInt("league_tier", league_tier);
  reader.ReadString("nickname", nickname);
  reader.ReadInt("point", point);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadInt("crown", crown);
  Finish(reader);
}
