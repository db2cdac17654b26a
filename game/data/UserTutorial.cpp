/*
 * Reads the single tutorial step, without which the record is invalid.
 */
#include "game/data/UserTutorial.h"

UserTutorial::UserTutorial(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("tutorial_step", tutorial_step);
  Finish(reader);
}
