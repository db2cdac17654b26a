#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/room/protocol/ToServer.h"
#include "platform/room/transport/DatagramFilter.h"
#include "platform/room/transport/PeerTimeouts.h"
#include "platform/room/transport/RoomEvent.h"

namespace platform::room {

// The client end of the room protocol over ENet, without the engine: it sends requests and
// turns what roomd sends into events the owner polls. Nothing happens between calls: Service()
// moves packets both ways, so events never arrive inside a request.
// Requests return false (with a log line) when the connection is not in a state for them or the
// message is malformed (a NaN, an over-long text); the server's refusals arrive as events.
class RoomTransport {
 public:
  enum class State { Disconnected, Connecting, ConnectedToMaster, InRoom, Disconnecting };

  RoomTransport();
  ~RoomTransport();
  RoomTransport(const RoomTransport&) = delete;
  RoomTransport& operator=(const RoomTransport&) = delete;

  // Starts connecting; ConnectedToMaster or Disconnected{ConnectFailed} follows.
  bool Connect(const std::string& host, uint16_t port, const std::string& appVersion,
               const PeerTimeouts& timeouts = {});
  // Says goodbye; Disconnected{ClientRequest} follows.
  void Disconnect();

  // Sends what is queued and receives what has arrived. Call it every frame.
  void Service();
  // Sends what is queued now (before the app is paused).
  void Flush();
  // Nothing on the way in either direction: every reliable message sent was acknowledged and
  // every datagram that arrived was read (its events wait for Poll). Lock-step test beds
  // service until it holds.
  bool Idle() const;
  std::optional<RoomEvent> Poll();
  // Gives back a polled event once handled, so that its buffers serve a later one.
  void Recycle(RoomEvent&& event);

  State GetState() const;
  // The local actor number in the current room; 0 outside rooms.
  int32_t LocalActor() const;
  uint32_t RoundTripTimeMs() const;
  void SetIncomingFilter(DatagramFilter filter);

  // At the master.
  bool JoinRandomRoom(const protocol::Properties& expected, uint8_t maxPlayers = 0);
  bool CreateRoom(const protocol::ToServer::CreateRoom& request);
  bool JoinRoom(const std::string& name);
  bool SetNickName(const std::string& nickName);

  // In a room.
  bool LeaveRoom();
  bool SetRoomProperties(const protocol::Properties& properties);
  bool SetPlayerProperties(const protocol::Properties& properties);
  bool SetMasterClient(int32_t actorNumber);
  bool LoadLevel(const std::string& level);
  bool Instantiate(const protocol::ToServer::Instantiate& request);
  bool Destroy(int32_t objectId);
  bool SendRpc(const protocol::ToServer::Rpc& call);
  // Sends one tick of streams unreliably, split so that each datagram stays below the MTU.
  bool SendStreams(std::span<const protocol::StreamEntry> entries);
  bool SendStreams(const std::vector<protocol::StreamEntry>& entries);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform::room
