/*
 * Fills an opened chest's content from a JSON object, with nested skill pairs read by their own
 * reader.
 */
#include "game/data/Booty.h"

Booty::Booty(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("gold", gold);
  reader.ReadInt("ruby", ruby);
  reader.ReadNullableObjectList("skills", [this](const Json& element) {
    JsonReader pair(element);
    int32_t skillIdx = 0;
    int32_t count = 0;
    pair.ReadInt("skill_idx", skillIdx);
    pair.ReadInt("count", count);
    // A pair with a failed read is not added.
    if (pair.Ok()) skills.emplace_back(skillIdx, count);
    return pair.Ok();
  });
  reader.ReadInt("tank_idx", tank_idx);
  Finish(reader);
}
