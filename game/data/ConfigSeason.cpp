/*
 * Fills the season record from JSON, with end_second read as 64-bit.
 */
#include "game/data/ConfigSeason.h"

ConfigSeason::ConfigSeason(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("season_idx", season_idx);
  reader.ReadInt64("end_second", end_second);
  Finish(reader);
}
