/*
 * Reads the attendance count and flag, both required for a valid record.
 */
#include "game/data/UserAttend.h"

UserAttend::UserAttend(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("attend_count", attend_count);
  reader.ReadBool("attend_now", attend_now);
  Finish(reader);
}
