/*
 * Reads the profile and wallet in one pass; a single bad key makes the whole record invalid.
 */
#include "game/data/UserInfo.h"

UserInfo::UserInfo(const Json& object) : WebProtocolModel(object) {
  JsonReader reader(object);
  reader.ReadString("battle_tag", battle_tag);
  reader.ReadString("nickname", nickname);
  reader.ReadInt("nickname_ticket", nickname_ticket);
  reader.ReadInt("ruby", ruby);
  reader.ReadInt("gold", gold);
  Finish(reader);
}
