/*
 * Reads the two bounds of a maintenance window, both as 64-bit seconds and both required.
 */
#include "game/data/ServiceMaintenance.h"

ServiceMaintenance::ServiceMaintenance(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt64("begin_second", begin_second);
  reader.ReadInt64("end_second", end_second);
  Finish(reader);
}
