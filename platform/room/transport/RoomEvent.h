#pragma once

#include <variant>

#include "platform/room/protocol/ToClient.h"

namespace platform::room {

enum class DisconnectCause {
  ConnectFailed,   // the service never answered
  TimedOut,        // the connection was lost
  ClientRequest,   // Disconnect() was called
  ServerShutdown,  // roomd stopped
  Refused,         // roomd refused the handshake (another protocol version)
};

// The last event of a connection, whatever ended it.
struct Disconnected {
  DisconnectCause cause = DisconnectCause::ClientRequest;
  bool operator==(const Disconnected&) const = default;
};

namespace detail {
template <typename Variant, typename... Extra>
struct AppendAlternatives;
template <typename... A, typename... Extra>
struct AppendAlternatives<std::variant<A...>, Extra...> {
  using type = std::variant<A..., Extra...>;
};
}  // namespace detail

// What a client learns from the service: every server message, then Disconnected.
using RoomEvent = detail::AppendAlternatives<protocol::ToClient::Message, Disconnected>::type;

}  // namespace platform::room
