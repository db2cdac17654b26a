#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/room/client/RpcCall.h"

namespace platform::room {

using RpcHandler = std::function<void(const RpcCall&)>;

namespace detail {

template <typename Signature>
struct RpcBinder {
  static_assert(sizeof(Signature) == 0,
                "a remote-call handler takes (const RpcCall&, arguments...) and returns void");
};

// Wraps a typed handler: the call runs only when it has exactly these arguments of these kinds;
// otherwise it is dropped with a log line.
template <typename... Args>
struct RpcBinder<std::function<void(const RpcCall&, Args...)>> {
  template <typename F>
  static RpcHandler Bind(F handler) {
    return [handler = std::move(handler)](const RpcCall& call) mutable {
      if (call.Args().size() != sizeof...(Args)) return call.LogBadArgumentCount(sizeof...(Args));
      std::tuple<std::decay_t<Args>...> values;
      if (!ReadAll(call, values, std::index_sequence_for<Args...>{})) return;
      std::apply([&](auto&... v) { handler(call, v...); }, values);
    };
  }

  template <typename Tuple, size_t... I>
  static bool ReadAll(const RpcCall& call, Tuple& values, std::index_sequence<I...>) {
    return (call.Read(I, std::get<I>(values)) && ...);
  }
};

}  // namespace detail

// A handler of the form void(const RpcCall&, float damage, RoomPlayer attacker, ...).
template <typename F>
RpcHandler BindRpc(F handler) {
  using Signature = decltype(std::function{handler});
  return detail::RpcBinder<Signature>::Bind(std::move(handler));
}

}  // namespace platform::room
