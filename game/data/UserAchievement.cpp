/*
 * Reads one achievement's progress and its two flags, stored as sent without checking them against
 * each other.
 */
#include "game/data/UserAchievement.h"

UserAchievement::UserAchievement(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("achievement_idx", achievement_idx);
  reader.ReadInt("current", current);
  reader.ReadBool("complete", complete);
  reader.ReadBool("received", received);
  Finish(reader);
}
