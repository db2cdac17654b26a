/*
 * Fills one achievement record from a JSON object. Each key equals its field's name, and category
 * and type stay text rather than being turned into enum values here.
 */
#include "game/data/ConfigAchievement.h"

ConfigAchievement::ConfigAchievement(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("achievement_idx", achievement_idx);
  reader.ReadString("term", term);
  reader.ReadString("category", category);
  reader.ReadString("type", type);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadInt("goal", goal);
  reader.ReadInt("reward_ruby", reward_ruby);
  reader.ReadInt("reward_gold", reward_gold);
  reader.ReadInt("reward_booty", reward_booty);
  reader.ReadInt("reward_booty_count", reward_booty_count);
  Finish(reader);
}
