/*
 * Reads one tank's progress; a null destroy_tank_idxes leaves the list empty, but one bad element
 * invalidates the whole tank.
 */
#include "game/data/UserTankStats.h"

UserTankStats::UserTankStats(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadInt("level", level);
  reader.ReadInt64("exp", exp);
  reader.ReadInt("ticket", ticket);
  ReadNullableRecordList(reader, "destroy_tank_idxes", destroy_tank_idxes);
  Finish(reader);
}
