#pragma once

#include <cstdint>
#include <string_view>

#include "platform/room/client/RoomPlayer.h"
#include "platform/room/protocol/ToClient.h"

namespace platform::room {

class NetworkView;
class RoomClient;

// Remote calls by method name: sends them to the room, runs the sender's own share, and delivers
// arriving ones to the receivers registered on the view's object.
class RemoteCalls {
 public:
  explicit RemoteCalls(RoomClient& client) : _client(client) {}

  bool Send(NetworkView& view, std::string_view method, protocol::RpcTarget target, int32_t targetActor,
            protocol::ValueArray args);
  void Apply(const protocol::ToClient::Rpc& call);

 private:
  void Deliver(NetworkView& view, const std::string& method, const RoomPlayer& sender,
               const protocol::ValueArray& args);
  bool Refuse(std::string_view method, const std::string& why) const;

  RoomClient& _client;
};

}  // namespace platform::room
