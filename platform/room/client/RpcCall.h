#pragma once

#include <cstddef>
#include <string_view>

#include "platform/room/client/RoomPlayer.h"
#include "platform/room/client/RoomValues.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

class NetworkView;
class RoomClient;

// One remote call as its handler sees it: the network view it came through, who sent it and its
// arguments. Valid only while the handler runs.
class RpcCall {
 public:
  RpcCall(NetworkView& view, std::string_view method, RoomPlayer sender, const protocol::ValueArray& args,
          const RoomClient& client)
      : _view(view), _method(method), _sender(std::move(sender)), _args(args), _client(client) {}

  NetworkView& View() const { return _view; }
  std::string_view Method() const { return _method; }
  // The room player whose client sent the call (the local one for a call it ran itself).
  const RoomPlayer& Sender() const { return _sender; }
  const protocol::ValueArray& Args() const { return _args; }
  // The sender owns the view's object; for the room's objects, the sender is the master client.
  bool SentByOwner() const;

  // Argument `index` when it has T's kind; otherwise false, with a log line naming the call.
  template <typename T>
  bool Read(size_t index, T& out) const {
    if (index < _args.size() && ReadValue(_args[index], out, _client)) return true;
    LogBadArgument(index);
    return false;
  }
  // Logs that the call was dropped for its number of arguments.
  void LogBadArgumentCount(size_t expected) const;

 private:
  void LogBadArgument(size_t index) const;

  NetworkView& _view;
  std::string_view _method;
  RoomPlayer _sender;
  const protocol::ValueArray& _args;
  const RoomClient& _client;
};

}  // namespace platform::room
