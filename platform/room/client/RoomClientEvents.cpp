// RoomClient: what the service's messages do to the client, and the notices they raise.
#include "engine/core/Log.h"
#include "platform/room/client/RoomClient.h"

namespace platform::room {

namespace ToClient = protocol::ToClient;
namespace ToServer = protocol::ToServer;

namespace {

const char* CauseName(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::ConnectFailed:
      return "the service did not answer";
    case DisconnectCause::TimedOut:
      return "the connection was lost";
    case DisconnectCause::ClientRequest:
      return "requested";
    case DisconnectCause::ServerShutdown:
      return "the service stopped";
    case DisconnectCause::Refused:
      return "the service refused the client";
  }
  // Reached only when the value matches none of the cases; with no default above, compilers that
  // check enum switches can report a cause left out.
  return "?";
}

}  // namespace

// The state changes first, so callbacks already see the client at the master.
void RoomClient::Handle(const ToClient::ConnectedToMaster&) {
  _state = ConnectionState::ConnectedToMaster;
  LogInfo("connected to the room service");
  // A nickname set before connecting is known only here until now. It is sent ahead of the notice
  // so that it precedes requests made from callbacks; an empty one is not sent.
  if (!_nickName.empty()) SendRequest(ToServer::SetNickName{_nickName});
  Notify([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
}

void RoomClient::Handle(const ToClient::JoinRandomFailed& event) {
  LogInfo("random join failed (code " + std::to_string(static_cast<int>(event.code)) + ")");
  // The lambda captures the event by reference, here and in the other handlers, so Notify must run
  // it before returning.
  Notify([&](RoomCallbacks& c) { c.OnJoinRandomFailed(event.code, event.message); });
}

void RoomClient::Handle(const ToClient::CreateRoomFailed& event) {
  LogInfo("room creation failed (code " + std::to_string(static_cast<int>(event.code)) + ")");
  Notify([&](RoomCallbacks& c) { c.OnCreateRoomFailed(event.code, event.message); });
}

// Ends in a log line alone: no notice is raised, and state and room stay as they are.
void RoomClient::Handle(const ToClient::JoinRoomFailed& event) {
  engine::Log::Warning("room",
                       "joining a room failed (code " + std::to_string(static_cast<int>(event.code)) + ")");
}

// The room is not yet set here; the JoinedRoom message does that, so callbacks that need
// CurrentRoom() should wait for OnJoinedRoom.
void RoomClient::Handle(const ToClient::RoomCreated&) {
  Notify([](RoomCallbacks& c) { c.OnCreatedRoom(); });
}

void RoomClient::Handle(const ToClient::JoinedRoom& event) {
  // The objects of an earlier room are no longer the room's; the scene's stay until the level changes.
  _views.ForgetCreated();
  // The serial grows with each join, so equal actor numbers from two stays differ: actor 1 under
  // serial 1 is not actor 1 under serial 2.
  _room.reset(new Room(++_roomSerial, event));
  // Leaving does not clear this, which lets LocalActorNumber() still answer afterwards.
  _lastLocalActor = event.localActor;
  _state = ConnectionState::InRoom;
  _streams.Restart(_world.GetTime().UnscaledTime());
  LogInfo("joined a room of " + std::to_string(_room->PlayerCount()) + " players as actor " +
          std::to_string(event.localActor));
  // The room's current level is requested before the notice, so callbacks run with the load
  // already under way; an empty level requests nothing.
  if (_scenes.Automatic() && !event.level.empty()) _scenes.Load(event.level);
  Notify([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

void RoomClient::Handle(const ToClient::LeftRoom&) {
  if (_room != nullptr) _room->Close();
  // Closed before it is released, because RoomPlayer values kept by the game share their records
  // and can outlive the room.
  _room.reset();
  _state = ConnectionState::ConnectedToMaster;
}

void RoomClient::Handle(const ToClient::PlayerEntered& event) {
  // Without a room there is nothing to update and the message is dropped; the room handlers below
  // do the same.
  if (_room == nullptr) return;
  _room->AddPlayer(event.player);
  // Looked up after the add, so the notice carries the room's own view of the player.
  RoomPlayer player = _room->GetPlayer(event.player.actorNumber);
  Notify([&](RoomCallbacks& c) { c.OnPlayerEnteredRoom(player); });
}

void RoomClient::Handle(const ToClient::PlayerLeft& event) {
  if (_room == nullptr) return;
  RoomPlayer player = _room->RemovePlayer(event.actorNumber);
  // The removal hands back the departing player for the notice; when it returns none, no notice
  // goes out.
  if (player) Notify([&](RoomCallbacks& c) { c.OnPlayerLeftRoom(player); });
}

void RoomClient::Handle(const ToClient::MasterSwitched& event) {
  if (_room == nullptr) return;
  _room->SetMaster(event.masterActor);
  // Read after SetMaster, so the notice names the new master, not the previous one.
  RoomPlayer master = _room->MasterClient();
  LogInfo("the master client is now actor " + std::to_string(event.masterActor));
  Notify([&](RoomCallbacks& c) { c.OnMasterClientSwitched(master); });
}

void RoomClient::Handle(const ToClient::RoomPropertiesChanged& event) {
  if (_room == nullptr) return;
  _room->MergeProperties(event.changed);
  // Callbacks receive only the changed entries; the full, already merged set is in the room.
  Notify([&](RoomCallbacks& c) { c.OnRoomPropertiesUpdate(event.changed); });
}

void RoomClient::Handle(const ToClient::PlayerPropertiesChanged& event) {
  // The null test must come first, as the merge needs a room. A merge that returns false also
  // suppresses the notice.
  if (_room == nullptr || !_room->MergePlayerProperties(event.actorNumber, event.changed)) return;
  RoomPlayer player = _room->GetPlayer(event.actorNumber);
  Notify([&](RoomCallbacks& c) { c.OnPlayerPropertiesUpdate(player, event.changed); });
}

void RoomClient::Handle(const ToClient::NickNameChanged& event) {
  if (_room != nullptr) _room->SetNickName(event.actorNumber, event.nickName);
}

void RoomClient::Handle(const ToClient::LevelLoad& event) {
  if (_room == nullptr) return;
  // Recorded even when automatic loading is off, so the room's level stays current either way.
  _room->SetLevel(event.level);
  if (_scenes.Automatic()) _scenes.Load(event.level);
}

void RoomClient::Handle(const ToClient::Instantiated& event) {
  if (_room != nullptr) _objects.Apply(event);
}

void RoomClient::Handle(const ToClient::Destroyed& event) {
  if (_room != nullptr) _objects.Apply(event);
}

void RoomClient::Handle(const ToClient::Rpc& event) {
  if (_room != nullptr) _calls.Apply(event);
}

void RoomClient::Handle(const ToClient::Stream& event) {
  if (_room != nullptr) _streams.Apply(event);
}

void RoomClient::Handle(const Disconnected& event) {
  // The link is done; dropping it here also ends a drain that is handling this event.
  _link.reset();
  _offline = false;
  // State, link and room are all cleared before the notice, so a callback finds the client fully
  // disconnected.
  _state = ConnectionState::Disconnected;
  if (_room != nullptr) _room->Close();
  _room.reset();
  // The event is still read after the link is gone, so it must not live in memory the link owns.
  LogInfo(std::string("disconnected from the room service: ") + CauseName(event.cause));
  Notify([&](RoomCallbacks& c) { c.OnDisconnected(event.cause); });
}

}  // namespace platform::room
