/*
 * Reads the current standing, the best standing and the match count of a season; the maxima are
 * taken as sent, not computed from the current values.
 */
#include "game/data/UserSeasonStats.h"

UserSeasonStats::UserSeasonStats(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("league_idx", league_idx);
  reader.ReadInt("league_tier", league_tier);
  reader.ReadInt("point", point);
  reader.ReadInt("max_point", max_point);
  reader.ReadInt("play_count", play_count);
  reader.ReadInt("max_league_idx", max_league_idx);
  reader.ReadInt("max_league_tier", max_league_tier);
  Finish(reader);
}
