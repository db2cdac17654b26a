/*
 * Keeps the player list of one room and turns actor numbers into the session ids that the relay
 * sends to. Add appends with a rising number and Remove keeps the order, so the front of the list
 * has the lowest actor number. The group sends build a fresh list of sessions for each message.
 */
#include "tools/roomd/Members.h"

#include <algorithm>

#include "platform/room/protocol/ViewIds.h"

namespace roomd {

using platform::room::protocol::Channel;
using platform::room::protocol::PlayerInfo;
using platform::room::protocol::ViewIds;
namespace ToClient = platform::room::protocol::ToClient;

int32_t Members::Add(SessionId session, const std::string& nickName) {
  // Numbers of players who left are not handed out again, so a room can run out of them while it
  // has free seats.
  if (_nextActor > ViewIds::kMaxActorNumber) return 0;
  int32_t actor = _nextActor++;
  _members.push_back(Member{session, PlayerInfo{actor, nickName, {}}});
  return actor;
}

void Members::Remove(int32_t actor) {
  std::erase_if(_members, [actor](const Member& m) { return m.info.actorNumber == actor; });
}

// The pointer points into the vector, so it must not be kept across Add or Remove.
Member* Members::Find(int32_t actor) {
  auto it = std::find_if(_members.begin(), _members.end(),
                         [actor](const Member& m) { return m.info.actorNumber == actor; });
  return it == _members.end() ? nullptr : &*it;
}

const Member* Members::Find(int32_t actor) const {
  return const_cast<Members*>(this)->Find(actor);
}

std::vector<PlayerInfo> Members::Infos() const {
  std::vector<PlayerInfo> infos;
  infos.reserve(_members.size());
  for (const Member& m : _members) infos.push_back(m.info);
  return infos;
}

std::vector<SessionId> Members::Sessions(int32_t except) const {
  std::vector<SessionId> sessions;
  sessions.reserve(_members.size());
  for (const Member& m : _members) {
    if (m.info.actorNumber != except) sessions.push_back(m.session);
  }
  return sessions;
}

void Members::SendAll(const ToClient::Message& message, Channel channel) {
  // Actor numbers start at 1, so an exception of 0 leaves nobody out.
  _relay.Send(Sessions(0), channel, message);
}

void Members::SendOthers(int32_t actor, const ToClient::Message& message, Channel channel) {
  _relay.Send(Sessions(actor), channel, message);
}

void Members::SendTo(int32_t actor, const ToClient::Message& message) {
  // An actor who is not in the room is passed over without a report.
  if (const Member* m = Find(actor)) _relay.SendTo(m->session, message);
}

}  // namespace roomd
