/*
 * Fills the current tank rotation from JSON, copying the number list into a fixed array of three.
 */
#include "game/data/ConfigTankRotation.h"

#include <string>

#include "platform/json/JsonValue.h"

ConfigTankRotation::ConfigTankRotation(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  const Json* numbers = nullptr;
  if (reader.ReadArray("tank_idxes", numbers)) {
    for (size_t slot = 0; slot < numbers->size(); ++slot) {
      // The bound is tested first, so a fourth element fails as "tank_idxes[3]" without touching
      // the array.
      if (slot >= tank_idxes.size() ||
          !platform::json::JsonValue::ToInt((*numbers)[slot], tank_idxes[slot])) {
        reader.Fail("tank_idxes[" + std::to_string(slot) + "]");
        break;
      }
    }
  }
  reader.ReadInt64("end_second", end_second);
  Finish(reader);
}
