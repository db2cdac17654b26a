/*
 * Answers questions about a player from its shared record, with empty values or null standing in
 * when there is no record.
 */
#include "platform/room/client/RoomPlayer.h"

namespace platform::room {

namespace {
// The accessors return references, so these fallbacks need static lifetime; a temporary would
// dangle.
const std::string kNoName;
const protocol::Properties kNoProperties;
}  // namespace

const std::string& RoomPlayer::NickName() const {
  return _record ? _record->nickName : kNoName;
}

const protocol::Properties& RoomPlayer::CustomProperties() const {
  return _record ? _record->properties : kNoProperties;
}

const protocol::Value* RoomPlayer::Property(std::string_view key) const {
  if (!_record) return nullptr;
  auto it = _record->properties.find(key);
  return it != _record->properties.end() ? &it->second : nullptr;
}

bool RoomPlayer::operator==(const RoomPlayer& other) const {
  // Two nones are equal; none never equals a real player.
  if (!_record || !other._record) return !_record && !other._record;
  return _record->roomSerial == other._record->roomSerial &&
         _record->actorNumber == other._record->actorNumber;
}

}  // namespace platform::room
