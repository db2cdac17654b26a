/*
 * Reads two 32-bit counters and three 64-bit spans of seconds; the spans are stored as sent and
 * not counted down here.
 */
#include "game/data/UserAds.h"

UserAds::UserAds(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadInt("ads_double", ads_double);
  reader.ReadInt("ads_ticket", ads_ticket);
  reader.ReadInt64("double_ticket_reset_second", double_ticket_reset_second);
  reader.ReadInt64("exp_second", exp_second);
  reader.ReadInt64("coin_second", coin_second);
  Finish(reader);
}
