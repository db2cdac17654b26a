#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/CallbackTargets.h"
#include "platform/room/client/ConnectionState.h"
#include "platform/room/client/NetworkedObjects.h"
#include "platform/room/client/RemoteCalls.h"
#include "platform/room/client/Room.h"
#include "platform/room/client/RoomLink.h"
#include "platform/room/client/RoomLogLevel.h"
#include "platform/room/client/RoomOptions.h"
#include "platform/room/client/SceneSync.h"
#include "platform/room/client/StateSync.h"
#include "platform/room/client/ViewRegistry.h"
#include "platform/room/transport/PeerTimeouts.h"

namespace platform::settings {
class DeploymentSettings;
}

namespace platform::room {

class NetworkView;

// The game's room service, one per world (world.Service<RoomClient>()): connection or offline
// mode, matchmaking, the current room and its players, properties, level loads, networked objects
// and the notices. It pumps itself: the frame's dispatch step handles what arrived (notices,
// creations, calls, streams) and smooths observed transforms; the after-frame step writes the
// state streams. Online, answers come in later frames; offline they come at once, inside the
// request, and everything loops back to this client, which is the master of its one-player room.
// Requests refused here return false with a log line; the service's refusals come as notices.
// Networked objects, remote calls and streams: see NetworkView and NetworkBehaviour.
class RoomClient : public engine::WorldService {
 public:
  explicit RoomClient(engine::World& world);
  ~RoomClient() override;
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // The room client of the current world.
  static RoomClient& Current();

  // ---- set-up
  void SetLogLevel(RoomLogLevel level) { _logLevel = level; }
  RoomLogLevel LogLevel() const { return _logLevel; }
  // Off unless set: see SceneSync.
  void SetAutomaticallySyncScene(bool on) { _scenes.SetAutomatic(on); }
  bool AutomaticallySyncScene() const { return _scenes.Automatic(); }
  // ENet time-outs of later connections; tests shorten them.
  void SetPeerTimeouts(const PeerTimeouts& timeouts) { _timeouts = timeouts; }

  // ---- connection
  // Connects to the room service of the deployment settings. Clients with different version
  // texts never meet. The connected notice, or the disconnected one, follows in a later frame.
  bool ConnectUsingSettings(const settings::DeploymentSettings& settings, const std::string& appVersion);
  // The same with another address (tests, tools). False when the connection could not even start
  // (the disconnected notice still follows), when already connected, or in offline mode.
  bool Connect(const std::string& host, uint16_t port, const std::string& appVersion);
  // Leaves the room and the service; the disconnected notice follows (at once offline).
  void Disconnect();
  // On (only while disconnected): the connected notice arrives at once. Off: leaves offline mode
  // by disconnecting, with the disconnected notice at once. A disconnection always ends it.
  void SetOfflineMode(bool offline);
  bool OfflineMode() const { return _offline; }
  ConnectionState State() const { return _state; }
  // At the master or in a room, offline included.
  bool IsConnected() const;
  bool InRoom() const { return _room != nullptr; }
  bool IsMasterClient() const;
  // Round-trip time to the service in milliseconds; 0 offline or disconnected.
  uint32_t PingMs() const;

  // ---- matchmaking (at the master)
  // The oldest open room whose lobby-listed properties equal every expected one; maxPlayers 0
  // takes any room size. Joined room or join random failed follows.
  bool JoinRandomRoom(const protocol::Properties& expected, uint8_t maxPlayers = 0);
  // An empty name lets the service name the room. Room created and joined room, or create
  // failed, follow.
  bool CreateRoom(const std::string& name, const RoomOptions& options);

  // ---- the room and its players
  // Null outside rooms.
  const Room* CurrentRoom() const { return _room.get(); }
  // The local player; outside rooms it holds the nickname and the properties set there.
  RoomPlayer LocalPlayer() const;
  // None outside rooms.
  RoomPlayer MasterClient() const;
  // Every member by actor number; empty outside rooms.
  std::vector<RoomPlayer> PlayerList() const;
  // The member with this actor number, or a player no longer in the room (IsInRoom() false) for
  // any other positive number; none for 0.
  RoomPlayer PlayerByActorNumber(int32_t actorNumber) const;
  // The local actor number in the current room, or in the last one after leaving; 0 before any.
  int32_t LocalActorNumber() const { return _lastLocalActor; }
  // Kept for the whole run and sent whenever the client is connected.
  void SetNickName(const std::string& nickName);
  const std::string& NickName() const { return _nickName; }
  // Property writes apply to this client's copy at once; the service then sends the change, in
  // its order, to every member, this one included, which raises the change notices.
  bool SetRoomProperties(const protocol::Properties& properties);
  // Outside rooms the properties stay with the local player here only; a join starts afresh.
  bool SetLocalPlayerProperties(const protocol::Properties& properties);
  // Master client only, to a member; the master-switched notice follows.
  bool SetMasterClient(const RoomPlayer& player);
  // Loads a registered scene here; see SceneSync for what the master's load does to the room.
  void LoadLevel(const std::string& level);

  // ---- networked objects
  // A copy of the object template on every client of the room, owned by the local player and
  // kept for later joiners; null, with a log line, outside rooms or for a template without 1 to 8
  // network views. The copy's components wake up after its views are numbered.
  engine::GameObject* Instantiate(std::string_view templatePath, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, uint8_t group = 0,
                                  protocol::ValueArray data = {});
  // Removes every copy of a networked object this client writes (its own; the room's ones when
  // it is the master). A second destruction of the same object does nothing.
  bool Destroy(engine::GameObject* object);
  // The live view with this network view id; null when there is none.
  NetworkView* FindView(int32_t viewId) const { return _views.Find(viewId); }

  // ---- outgoing messages
  // Sends everything queued now (before the app is paused).
  void Flush();
  // Moves packets both ways between frames without handling what arrived (the next frame's
  // dispatch does); true when nothing is on the way in either direction. Lock-step test beds
  // call it until every client and the server are idle.
  bool ServiceBetweenFrames();

  // ---- notices
  // T is a component that implements RoomCallbacks; its notices stop when it is destroyed.
  template <typename T>
  void AddCallbackTarget(T* target) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RoomCallbacks, T>,
                  "a callback target is a component that implements RoomCallbacks");
    if (target != nullptr) _callbacks.Add(*target, *target);
  }
  void RemoveCallbackTarget(const engine::Component* target);

 private:
  friend class NetworkView;
  friend class NetworkedObjects;
  friend class RemoteCalls;
  friend class SceneSync;
  friend class StateSync;

  // Sends through the link; offline, also handles the answers at once.
  bool SendRequest(const protocol::ToServer::Message& message);
  static bool IsEncodable(const protocol::ToServer::Message& message);
  // Handles what the link has, unless a level load holds it. Re-entrant calls return at once and
  // leave the rest to the running one.
  void Drain();
  void Pump();
  bool Require(bool ok, const char* request, const char* why) const;
  void LogInfo(const std::string& line) const;
  void Trace(const std::string& line) const;
  void Notify(const std::function<void(RoomCallbacks&)>& notice) { _callbacks.Notify(notice); }

  // One per message kind; RoomClientEvents.cpp.
  void Handle(const protocol::ToClient::ConnectedToMaster& event);
  void Handle(const protocol::ToClient::JoinRandomFailed& event);
  void Handle(const protocol::ToClient::CreateRoomFailed& event);
  void Handle(const protocol::ToClient::JoinRoomFailed& event);
  void Handle(const protocol::ToClient::RoomCreated& event);
  void Handle(const protocol::ToClient::JoinedRoom& event);
  void Handle(const protocol::ToClient::LeftRoom& event);
  void Handle(const protocol::ToClient::PlayerEntered& event);
  void Handle(const protocol::ToClient::PlayerLeft& event);
  void Handle(const protocol::ToClient::MasterSwitched& event);
  void Handle(const protocol::ToClient::RoomPropertiesChanged& event);
  void Handle(const protocol::ToClient::PlayerPropertiesChanged& event);
  void Handle(const protocol::ToClient::NickNameChanged& event);
  void Handle(const protocol::ToClient::LevelLoad& event);
  void Handle(const protocol::ToClient::Instantiated& event);
  void Handle(const protocol::ToClient::Destroyed& event);
  void Handle(const protocol::ToClient::Rpc& event);
  void Handle(const protocol::ToClient::Stream& event);
  void Handle(const Disconnected& event);

  engine::World& _world;
  int _dispatchHook = 0;
  int _afterFrameHook = 0;
  RoomLogLevel _logLevel = RoomLogLevel::ErrorsOnly;
  PeerTimeouts _timeouts;
  std::unique_ptr<RoomLink> _link;
  bool _offline = false;
  bool _draining = false;
  ConnectionState _state = ConnectionState::Disconnected;
  std::unique_ptr<Room> _room;
  uint64_t _roomSerial = 0;
  int32_t _lastLocalActor = 0;
  std::string _nickName;
  std::shared_ptr<PlayerRecord> _localOutside;  // the local player outside rooms
  CallbackTargets _callbacks;
  ViewRegistry _views;
  RemoteCalls _calls{*this};
  StateSync _streams{*this};
  NetworkedObjects _objects{*this};
  SceneSync _scenes;
};

}  // namespace platform::room
