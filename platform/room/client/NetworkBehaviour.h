#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/room/client/RpcHandler.h"
#include "platform/room/client/StateReader.h"
#include "platform/room/client/StateWriter.h"

namespace platform::room {

class NetworkView;

// Base of the components of a networked object: they reach the object's network view, receive
// remote calls by method name and, when the view observes them, write and read a state stream.
class NetworkBehaviour : public engine::Component {
 public:
  // The network view on the same object; null when it has none.
  NetworkView* GetNetworkView() const;
  // This client owns the object (see NetworkView::IsMine); false without a view.
  bool IsMine() const;

  // Makes this component a receiver of the remote call `method` on its object's view. The handler
  // is void(const RpcCall&, A1, A2, ...): a call whose arguments are not exactly of those kinds
  // (int32_t, uint8_t, bool, float, std::string, engine::Vector3, engine::Quaternion, RoomPlayer,
  // protocol::ValueArray or any protocol::Value) is dropped with a log line. Calls reach the
  // component whether or not it is enabled, unless it is being destroyed. May be called from the
  // constructor; registering a method again replaces its handler.
  template <typename F>
  void RegisterRpc(std::string method, F handler) {
    _rpcs.insert_or_assign(std::move(method), BindRpc(std::move(handler)));
  }
  const RpcHandler* FindRpc(std::string_view method) const;

  // The state stream of an observed component (NetworkView::Observe). The writing client (the
  // owner; the master client for the room's objects) writes at the stream rate; every other copy
  // reads the same values in the same order when they arrive.
  virtual void OnWriteState(StateWriter& /*writer*/) {}
  virtual void OnReadState(StateReader& /*reader*/) {}

 private:
  std::map<std::string, RpcHandler, std::less<>> _rpcs;
};

}  // namespace platform::room
