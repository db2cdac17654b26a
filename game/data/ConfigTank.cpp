/*
 * Fills one tank's record from a JSON object: identity and price, health and speeds, then the
 * attack values and the skill values.
 */
#include "game/data/ConfigTank.h"

ConfigTank::ConfigTank(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tank_idx", tank_idx);
  reader.ReadString("name", name);
  reader.ReadInt("price_ruby", price_ruby);
  reader.ReadInt("hp", hp);
  reader.ReadFloat("move_speed", move_speed);
  reader.ReadFloat("move_speed2", move_speed2);
  // The attack and skill blocks mirror each other, except that skill_damage is read as a float,
  // attack_damage as an int, and only the skill has a duration.
  reader.ReadInt("attack_bullet_count", attack_bullet_count);
  reader.ReadFloat("attack_speed", attack_speed);
  reader.ReadFloat("attack_reload_duration", attack_reload_duration);
  reader.ReadInt("attack_damage", attack_damage);
  reader.ReadInt("attack_angle", attack_angle);
  reader.ReadFloat("attack_range", attack_range);
  reader.ReadInt("skill_bullet_count", skill_bullet_count);
  reader.ReadFloat("skill_speed", skill_speed);
  reader.ReadFloat("skill_reload_duration", skill_reload_duration);
  reader.ReadFloat("skill_damage", skill_damage);
  reader.ReadInt("skill_angle", skill_angle);
  reader.ReadFloat("skill_range", skill_range);
  reader.ReadFloat("skill_duration", skill_duration);
  Finish(reader);
}
