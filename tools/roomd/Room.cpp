/*
 * Runs one room: it admits and releases players, keeps the master client, the properties and the
 * level, and tells the members of each change. Join and Leave fix the order in which members,
 * objects and notices change, and the setters check a request before they store and announce it.
 * Object traffic goes through the ObjectRelay, which shares the member list with the room. Players
 * are known here by actor number, and 0 stands for none.
 */
#include "tools/roomd/Room.h"

#include <algorithm>

#include "tools/roomd/PropertyRules.h"
#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::Properties;
namespace ToClient = platform::room::protocol::ToClient;

// The limits are read from `_settings` because the parameter has been moved from by then. The
// budget grows with the seats and its burst is a quarter of a second's worth. The object relay
// keeps references to the members and the label, so both must live as long as it does.
Room::Room(uint64_t serial, RoomSettings settings, Relay& relay)
    : _serial(serial),
      _settings(std::move(settings)),
      _relay(relay),
      _label("room #" + std::to_string(serial)),
      _members(relay),
      _objects(_members, relay, _label, _settings.maxPlayers),
      _budget(ServerLimits::kOutgoingBytesPerSeat * _settings.maxPlayers,
              ServerLimits::kOutgoingBytesPerSeat * _settings.maxPlayers / 4) {}

void Room::Drop(const char* what, int32_t actor, const char* why) {
  _relay.Drop(std::string("dropped ") + what + " from actor " + std::to_string(actor) + " in " + _label +
              ": " + why);
}

bool Room::Matches(const Properties& expected, uint8_t maxPlayers) const {
  if (IsFull() || (maxPlayers != 0 && maxPlayers != _settings.maxPlayers)) return false;
  const auto& lobby = _settings.lobbyProperties;
  for (const auto& [key, value] : expected) {
    // A property counts only if its key is among the lobby properties. A room with the right value
    // under an unlisted key does not match.
    if (std::find(lobby.begin(), lobby.end(), key) == lobby.end()) return false;
    auto it = _settings.properties.find(key);
    if (it == _settings.properties.end() || !(it->second == value)) return false;
  }
  return true;
}

int32_t Room::Join(SessionId session, const std::string& nickName) {
  if (IsFull()) return 0;
  int32_t actor = _members.Add(session, nickName);
  if (actor == 0) return 0;
  // Has to come before JoinedRoom, which already carries the master's number.
  if (_members.Count() == 1) _members.SetMaster(actor);
  _relay.SendTo(session, ToClient::JoinedRoom{_settings.name, _settings.maxPlayers, _settings.properties,
                                              _settings.lobbyProperties, actor, _members.Master(),
                                              _members.Infos(), _level});
  // The joiner first gets the room's state, then the kept objects and calls. The others hear of it
  // last, and the joiner needs no notice of its own entry as it is in the member list it was sent.
  _objects.ReplayTo(session);
  _members.SendOthers(actor, ToClient::PlayerEntered{_members.Find(actor)->info});
  return actor;
}

// The objects go while the actor is still a member, and the notice follows its removal, so it
// reaches only those who stay.
void Room::Leave(int32_t actor) {
  _objects.RemoveActor(actor);
  _members.Remove(actor);
  _members.SendAll(ToClient::PlayerLeft{actor});
  // The master's number is still the old one after the removal, so this test works. If master 1
  // leaves players 2 and 3 behind, 2 takes over. In an empty room the number stays until the next
  // joiner replaces it.
  if (_members.IsMaster(actor) && !_members.Empty()) {
    _members.SetMaster(_members.Lowest());
    _members.SendAll(ToClient::MasterSwitched{_members.Master()});
  }
}

void Room::SetNickName(int32_t actor, const std::string& nickName) {
  Member* member = _members.Find(actor);
  if (member == nullptr) return;
  member->info.nickName = nickName;
  _members.SendAll(ToClient::NickNameChanged{actor, nickName});
}

void Room::SetRoomProperties(int32_t actor, const Properties& update) {
  if (const char* why = PropertyRules::Check(update, true)) return Drop("SetRoomProperties", actor, why);
  if (!PropertyRules::Merge(_settings.properties, update, ServerLimits::kMaxRoomProperties)) {
    return Drop("SetRoomProperties", actor, "too many properties");
  }
  // Sends the update and not the merged set, so a member has to apply it the same way, a key
  // without a value being a removal. The sender gets it too.
  _members.SendAll(ToClient::RoomPropertiesChanged{actor, update});
}

void Room::SetPlayerProperties(int32_t actor, const Properties& update) {
  Member* member = _members.Find(actor);
  if (member == nullptr) return;
  if (const char* why = PropertyRules::Check(update, true)) return Drop("SetPlayerProperties", actor, why);
  if (!PropertyRules::Merge(member->info.properties, update, ServerLimits::kMaxPlayerProperties)) {
    return Drop("SetPlayerProperties", actor, "too many properties");
  }
  _members.SendAll(ToClient::PlayerPropertiesChanged{actor, update});
}

void Room::SetMasterClient(int32_t actor, int32_t newMaster) {
  if (!_members.IsMaster(actor)) return Drop("SetMasterClient", actor, "sender is not the master");
  if (_members.Find(newMaster) == nullptr) return Drop("SetMasterClient", actor, "no such player");
  // Naming oneself is allowed but changes nothing, so no notice goes out.
  if (newMaster == actor) return;
  _members.SetMaster(newMaster);
  _members.SendAll(ToClient::MasterSwitched{newMaster});
}

void Room::LoadLevel(int32_t actor, const std::string& level) {
  if (!_members.IsMaster(actor)) return Drop("LoadLevel", actor, "sender is not the master");
  if (level.empty() || level.size() > ServerLimits::kMaxNameBytes) {
    return Drop("LoadLevel", actor, "bad level name");
  }
  // Stored for the JoinedRoom message of later joiners. The clearing that follows empties the
  // cache, so they are not sent objects of the previous level. The sender gets no LevelLoad back.
  _level = level;
  _objects.Clear();
  _members.SendOthers(actor, ToClient::LevelLoad{level});
}

}  // namespace roomd
