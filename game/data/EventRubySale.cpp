/*
 * Fills a ruby sale from one JSON object, field by field, then passes the reader to Finish.
 */
#include "game/data/EventRubySale.h"

EventRubySale::EventRubySale(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("ruby_idx", ruby_idx);
  reader.ReadFloat("rate", rate);
  ReadDateTime(reader, "begin_at", begin_at);
  ReadDateTime(reader, "end_at", end_at);
  Finish(reader);
}
