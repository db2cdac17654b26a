/*
 * Fills one league record from a JSON object, then passes the reader to Finish after the last
 * read.
 */
#include "game/data/ConfigLeague.h"

ConfigLeague::ConfigLeague(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("league_idx", league_idx);
  reader.ReadString("name", name);
  reader.ReadInt("begin_point", begin_point);
  reader.ReadInt("min_point", min_point);
  reader.ReadInt("max_point", max_point);
  Finish(reader);
}
