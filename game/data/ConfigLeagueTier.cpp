/*
 * Fills one league tier and its point bounds from a JSON object, ending with Finish.
 */
#include "game/data/ConfigLeagueTier.h"

ConfigLeagueTier::ConfigLeagueTier(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("league_idx", league_idx);
  reader.ReadInt("league_tier", league_tier);
  reader.ReadInt("min_point", min_point);
  reader.ReadInt("max_point", max_point);
  Finish(reader);
}
