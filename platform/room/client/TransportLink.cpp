/*
 * Adapts the link interface to the ENet transport. Send picks the transport call from the
 * message's type, while streams and polling pass straight through. A failed Start leaves a flag
 * that the next Poll turns into a disconnect event, so callers learn of both kinds of failure
 * through the same event path.
 */
#include "platform/room/client/TransportLink.h"

namespace platform::room {

namespace ToServer = protocol::ToServer;

namespace {

// Each request to the transport call that sends it.
struct RequestSender {
  // Borrowed from the link; the sender lives only for the one visit in Send.
  RoomTransport& t;

  // The transport says hello by itself when it connects.
  bool operator()(const ToServer::Hello&) const { return false; }
  bool operator()(const ToServer::JoinRandom& m) const { return t.JoinRandomRoom(m.expected, m.maxPlayers); }
  bool operator()(const ToServer::CreateRoom& m) const { return t.CreateRoom(m); }
  bool operator()(const ToServer::JoinRoom& m) const { return t.JoinRoom(m.name); }
  bool operator()(const ToServer::LeaveRoom&) const { return t.LeaveRoom(); }
  bool operator()(const ToServer::SetNickName& m) const { return t.SetNickName(m.nickName); }
  bool operator()(const ToServer::SetRoomProperties& m) const { return t.SetRoomProperties(m.properties); }
  bool operator()(const ToServer::SetPlayerProperties& m) const {
    return t.SetPlayerProperties(m.properties);
  }
  bool operator()(const ToServer::SetMasterClient& m) const { return t.SetMasterClient(m.actorNumber); }
  bool operator()(const ToServer::LoadLevel& m) const { return t.LoadLevel(m.level); }
  bool operator()(const ToServer::Instantiate& m) const { return t.Instantiate(m); }
  bool operator()(const ToServer::Destroy& m) const { return t.Destroy(m.objectId); }
  bool operator()(const ToServer::Rpc& m) const { return t.SendRpc(m); }
  bool operator()(const ToServer::Stream& m) const { return t.SendStreams(m.entries); }
};

}  // namespace

bool TransportLink::Start(const std::string& host, uint16_t port, const std::string& appVersion,
                          const PeerTimeouts& timeouts) {
  // Assigned on every start, so a later successful start also clears an earlier failure that was
  // not yet polled.
  _startFailed = !_transport.Connect(host, port, appVersion, timeouts);
  return !_startFailed;
}

std::optional<RoomEvent> TransportLink::Poll() {
  if (_startFailed) {
    // Cleared before returning, so the failure is reported once and later polls reach the
    // transport.
    _startFailed = false;
    return Disconnected{DisconnectCause::ConnectFailed};
  }
  return _transport.Poll();
}

bool TransportLink::Send(const ToServer::Message& message) {
  // The visit needs an overload for every alternative, so a new message type must get its own line
  // in RequestSender.
  return std::visit(RequestSender{_transport}, message);
}

bool TransportLink::SendStreams(std::span<const protocol::StreamEntry> entries) {
  return _transport.SendStreams(entries);
}

}  // namespace platform::room
