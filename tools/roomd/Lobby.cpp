/*
 * Routes each message of a session to the code that carries it out and keeps the session's link to
 * its room in step. Handle sends joining, creating, leaving and renaming to their own methods and
 * hands the rest to InRoom, which needs a current room. The three ways into a room end in Enter,
 * which sets the session's room and actor together, and both ways out end in Depart, which clears
 * them together. Refused joins and creations are answered with an error message, while other
 * refusals are only reported through Drop.
 */
#include "tools/roomd/Lobby.h"

#include "platform/room/protocol/MessageCodec.h"
#include "tools/roomd/PropertyRules.h"
#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::ErrorCode;
using platform::room::protocol::MessageCodec;
namespace ToClient = platform::room::protocol::ToClient;
namespace ToServer = platform::room::protocol::ToServer;

namespace {

// Only JoinRoom asks for a non-empty name. CreateRoom checks just the length, so an empty name
// passes on to the directory.
bool ValidName(const std::string& name) {
  return !name.empty() && name.size() <= ServerLimits::kMaxNameBytes;
}

}  // namespace

void Lobby::Drop(const Session& session, std::string_view what, const char* why) {
  _relay.Drop("dropped " + std::string(what) + " from client " + std::to_string(session.id) + ": " + why);
}

// What matches no line here falls through to InRoom. SetNickName is caught before that because it
// also works for a session without a room.
void Lobby::Handle(Session& session, const ToServer::Message& message) {
  if (const auto* m = std::get_if<ToServer::JoinRandom>(&message)) return JoinRandom(session, *m);
  if (const auto* m = std::get_if<ToServer::CreateRoom>(&message)) return CreateRoom(session, *m);
  if (const auto* m = std::get_if<ToServer::JoinRoom>(&message)) return JoinRoom(session, *m);
  if (const auto* m = std::get_if<ToServer::SetNickName>(&message)) return SetNickName(session, m->nickName);
  if (std::holds_alternative<ToServer::Hello>(message)) return Drop(session, "Hello", "already welcomed");
  if (std::holds_alternative<ToServer::LeaveRoom>(message)) return LeaveRoom(session);
  InRoom(session, message);
}

// Success sends nothing from here: the client learns of it from the JoinedRoom message that
// Room::Join sends inside Enter.
void Lobby::JoinRandom(Session& session, const ToServer::JoinRandom& request) {
  if (session.room != nullptr) {
    return _relay.SendTo(session.id,
                         ToClient::JoinRandomFailed{ErrorCode::AlreadyInRoom, "already in a room"});
  }
  // With removals disallowed, an expected property without a value is refused here instead of
  // being compared with a room's value.
  if (PropertyRules::Check(request.expected, false) != nullptr) {
    return _relay.SendTo(session.id,
                         ToClient::JoinRandomFailed{ErrorCode::InvalidRequest, "bad expected properties"});
  }
  Room* room = _rooms.FindForRandomJoin(session.appVersion, request.expected, request.maxPlayers);
  // Enter runs only when a room was found. If the room then gives no actor number, the client gets
  // the same answer as for no match and stays without a room.
  if (room == nullptr || !Enter(session, *room)) {
    return _relay.SendTo(session.id,
                         ToClient::JoinRandomFailed{ErrorCode::NoMatchFound, "no open room matches"});
  }
}

void Lobby::CreateRoom(Session& session, const ToServer::CreateRoom& request) {
  auto fail = [&](ErrorCode code, const char* text) {
    _relay.SendTo(session.id, ToClient::CreateRoomFailed{code, text});
  };
  if (session.room != nullptr) return fail(ErrorCode::AlreadyInRoom, "already in a room");
  // These checks come before the directory is asked, so a refused request creates no room.
  if (request.name.size() > ServerLimits::kMaxNameBytes ||
      request.maxPlayers > ServerLimits::kMaxPlayersPerRoom ||
      PropertyRules::Check(request.properties, false) != nullptr ||
      PropertyRules::CheckLobbyKeys(request.lobbyProperties) != nullptr) {
    return fail(ErrorCode::InvalidRequest, "bad room options");
  }
  // Zero asks for the server's limit, while a request for 4 stays 4. The real number has to be
  // filled in here because Room multiplies its outgoing budget by it, and a zero would leave that
  // budget without any bytes.
  uint8_t maxPlayers = request.maxPlayers == 0 ? ServerLimits::kMaxPlayersPerRoom : request.maxPlayers;
  Room* room = _rooms.Create(RoomSettings{session.appVersion, request.name, maxPlayers, request.properties,
                                          request.lobbyProperties});
  if (room == nullptr) return fail(ErrorCode::RoomNameTaken, "a room of that name exists");
  // Sent before Enter so that the creator hears of the new room first and then gets the JoinedRoom
  // message that Enter brings about.
  _relay.SendTo(session.id, ToClient::RoomCreated{room->Name()});
  Enter(session, *room);
}

void Lobby::JoinRoom(Session& session, const ToServer::JoinRoom& request) {
  auto fail = [&](ErrorCode code, const char* text) {
    _relay.SendTo(session.id, ToClient::JoinRoomFailed{code, text});
  };
  if (session.room != nullptr) return fail(ErrorCode::AlreadyInRoom, "already in a room");
  // An empty or overlong name skips the lookup and gets the same answer as a name that no room
  // has.
  Room* room = ValidName(request.name) ? _rooms.Find(session.appVersion, request.name) : nullptr;
  if (room == nullptr) return fail(ErrorCode::RoomNotFound, "no room of that name");
  if (!Enter(session, *room)) return fail(ErrorCode::RoomFull, "the room is full");
}

// The session is changed only after Join has returned an actor number. On 0 it keeps its null
// room, so the client can try another one.
bool Lobby::Enter(Session& session, Room& room) {
  int32_t actor = room.Join(session.id, session.nickName);
  if (actor == 0) return false;
  session.room = &room;
  session.actor = actor;
  return true;
}

// LeftRoom goes out last, addressed by session id, so it still reaches a client that is no longer
// a member. The PlayerLeft notice sent during Depart goes only to those who stay.
void Lobby::LeaveRoom(Session& session) {
  if (session.room == nullptr) return Drop(session, "LeaveRoom", "not in a room");
  Depart(session);
  _relay.SendTo(session.id, ToClient::LeftRoom{});
}

// Needs a session that is in a room. The actor number is used before it is cleared, and the
// session lets go of the room before RemoveIfEmpty may remove it, so it never keeps a pointer to a
// removed room. The local copy of the pointer is what makes that order possible.
void Lobby::Depart(Session& session) {
  Room* room = session.room;
  room->Leave(session.actor);
  session.room = nullptr;
  session.actor = 0;
  _rooms.RemoveIfEmpty(room);
}

// No LeftRoom is sent, as the connection has ended. A session without a room has nothing to undo.
void Lobby::Disconnected(Session& session) {
  if (session.room != nullptr) Depart(session);
}

void Lobby::SetNickName(Session& session, const std::string& nickName) {
  if (nickName.size() > ServerLimits::kMaxNameBytes) return Drop(session, "SetNickName", "name too long");
  // Kept in the session as well, because Enter passes this name to the next room joined.
  session.nickName = nickName;
  if (session.room != nullptr) session.room->SetNickName(session.actor, nickName);
}

void Lobby::InRoom(Session& session, const ToServer::Message& message) {
  Room* room = session.room;
  if (room == nullptr) {
    // Takes the kind from the type held in the variant, so that the log line can name the refused
    // message.
    auto kind = std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kKind; }, message);
    return Drop(session, MessageCodec::KindName(kind), "not in a room");
  }
  int32_t actor = session.actor;
  // The visitor is built once for each message type, and `if constexpr` keeps only the branch for
  // that type. The other calls would not compile, since their fields do not exist in it. A type
  // without a branch here does nothing.
  std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, ToServer::SetRoomProperties>)
          room->SetRoomProperties(actor, m.properties);
        if constexpr (std::is_same_v<M, ToServer::SetPlayerProperties>)
          room->SetPlayerProperties(actor, m.properties);
        if constexpr (std::is_same_v<M, ToServer::SetMasterClient>)
          room->SetMasterClient(actor, m.actorNumber);
        if constexpr (std::is_same_v<M, ToServer::LoadLevel>) room->LoadLevel(actor, m.level);
        if constexpr (std::is_same_v<M, ToServer::Instantiate>) room->Objects().Instantiate(actor, m);
        if constexpr (std::is_same_v<M, ToServer::Destroy>) room->Objects().Destroy(actor, m.objectId);
        if constexpr (std::is_same_v<M, ToServer::Rpc>) room->Objects().Rpc(actor, m);
        if constexpr (std::is_same_v<M, ToServer::Stream>) room->Objects().Stream(actor, m);
      },
      message);
}

}  // namespace roomd
