/*
 * Keeps the client's picture of one room, built from the join notice and then changed through the
 * private methods. Each member is a shared record in a map keyed by actor number, and the
 * RoomPlayers handed out share those records, so updates made in place reach them too.
 */
#include "platform/room/client/Room.h"

namespace platform::room {

// Given {a: 1, b: 2} and the change {a: none, c: 3}, the result is {b: 2, c: 3}. Applying the same
// change twice gives the same result, which lets a local update and its later echo both be merged.
void MergeProperties(protocol::Properties& into, const protocol::Properties& changed) {
  for (const auto& [key, value] : changed) {
    if (value.IsNone()) {
      into.erase(key);
    } else {
      into.insert_or_assign(key, value);
    }
  }
}

Room::Room(uint64_t serial, const protocol::ToClient::JoinedRoom& joined)
    : _serial(serial),
      _name(joined.name),
      _maxPlayers(joined.maxPlayers),
      _properties(joined.properties),
      _lobbyProperties(joined.lobbyProperties),
      _localActor(joined.localActor),
      _masterActor(joined.masterActor),
      _level(joined.level) {
  // Must follow the initializers, since AddPlayer reads _serial and _localActor.
  for (const protocol::PlayerInfo& info : joined.players) AddPlayer(info);
}

std::vector<RoomPlayer> Room::Players() const {
  std::vector<RoomPlayer> players;
  players.reserve(_players.size());
  for (const auto& [actor, record] : _players) players.emplace_back(record);
  return players;
}

RoomPlayer Room::GetPlayer(int32_t actorNumber) const {
  auto it = _players.find(actorNumber);
  return it != _players.end() ? RoomPlayer(it->second) : RoomPlayer();
}

void Room::AddPlayer(const protocol::PlayerInfo& info) {
  auto record = std::make_shared<PlayerRecord>();
  record->roomSerial = _serial;
  record->actorNumber = info.actorNumber;
  record->nickName = info.nickName;
  record->properties = info.properties;
  record->isLocal = info.actorNumber == _localActor;
  record->inRoom = true;
  _players.insert_or_assign(info.actorNumber, std::move(record));
}

// The flag is cleared on the shared record before it leaves the map, so earlier RoomPlayers see
// the departure, and the returned one keeps the nickname and properties readable.
RoomPlayer Room::RemovePlayer(int32_t actorNumber) {
  auto it = _players.find(actorNumber);
  if (it == _players.end()) return {};
  it->second->inRoom = false;
  RoomPlayer gone(it->second);
  _players.erase(it);
  return gone;
}

void Room::MergeProperties(const protocol::Properties& changed) {
  // The qualifier is needed: inside the class the plain name finds this member and hides the free
  // function.
  room::MergeProperties(_properties, changed);
}

bool Room::MergePlayerProperties(int32_t actorNumber, const protocol::Properties& changed) {
  auto it = _players.find(actorNumber);
  if (it == _players.end()) return false;
  room::MergeProperties(it->second->properties, changed);
  return true;
}

void Room::SetNickName(int32_t actorNumber, const std::string& nickName) {
  auto it = _players.find(actorNumber);
  if (it != _players.end()) it->second->nickName = nickName;
}

void Room::Close() {
  for (auto& [actor, record] : _players) record->inRoom = false;
}

}  // namespace platform::room
