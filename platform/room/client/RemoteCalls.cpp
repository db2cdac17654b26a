/*
 * Sends remote calls and runs the handlers registered for them on a view's object. An outgoing
 * call is checked, handed to the room client when others must see it, and run here when the target
 * includes the sender. A call arriving from the room is matched to its view by id. Both paths end
 * in one delivery step, so a handler gets the same kind of RpcCall whether the call was local or
 * came over the link.
 */
#include "platform/room/client/RemoteCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/PrintableText.h"
#include "platform/room/client/RoomClient.h"

namespace platform::room {

using protocol::RpcTarget;
namespace ToServer = protocol::ToServer;

namespace {

// roomd's limit on method names.
constexpr size_t kMaxMethodBytes = 64;

// Wording for the trace line only. There is no default case, so a value outside the enumerators
// falls through to "?".
const char* TargetName(RpcTarget target) {
  switch (target) {
    case RpcTarget::All:
      return "all";
    case RpcTarget::Others:
      return "others";
    case RpcTarget::MasterClient:
      return "the master client";
    case RpcTarget::AllViaServer:
      return "all via the server";
    case RpcTarget::Player:
      return "one player";
    case RpcTarget::AllBuffered:
      return "all, buffered";
    case RpcTarget::OthersBuffered:
      return "others, buffered";
    case RpcTarget::AllBufferedViaServer:
      return "all via the server, buffered";
  }
  return "?";
}

}  // namespace

// Returns false so that a caller can refuse and return in one statement. The name goes through
// PrintableText because it is logged even when it was refused for its length.
bool RemoteCalls::Refuse(std::string_view method, const std::string& why) const {
  engine::Log::Warning("room", "remote call " + PrintableText(method) + " not sent: " + why);
  return false;
}

// True means the call was accepted by the link, or needed no sending, not that a handler ran. The
// targetActor argument counts only for RpcTarget::Player and is sent as 0 otherwise.
bool RemoteCalls::Send(NetworkView& view, std::string_view method, RpcTarget target, int32_t targetActor,
                       protocol::ValueArray args) {
  const Room* room = _client.CurrentRoom();
  if (room == nullptr) return Refuse(method, "not in a room");
  if (!view.IsNetworked()) return Refuse(method, "the object is not networked");
  if (method.empty() || method.size() > kMaxMethodBytes) return Refuse(method, "bad method name");
  bool toPlayer = target == RpcTarget::Player;
  if (toPlayer && !room->GetPlayer(targetActor)) return Refuse(method, "the player is not in the room");

  int32_t local = room->LocalActorNumber();
  bool toSelf = toPlayer && targetActor == local;
  bool toOwnMaster = target == RpcTarget::MasterClient && _client.IsMasterClient();
  // The via-server targets are left out on purpose: their copy comes back from the room and runs
  // through Apply, so running it here too would run it twice.
  bool runsHere = target == RpcTarget::All || target == RpcTarget::AllBuffered || toSelf || toOwnMaster;
  ToServer::Rpc call{view.ViewId(), std::string(method), target, toPlayer ? targetActor : 0, std::move(args)};
  // Sent before the local run, so calls that the handler makes follow this one everywhere.
  bool needsServer = !toSelf && !toOwnMaster;
  // A call meant for this client alone skips the link but is still test-encoded, so bad arguments
  // are refused whoever the target is. For example, MasterClient sent by the master itself is
  // encoded, not sent, then delivered below.
  if (needsServer ? !_client.SendRequest(call) : !RoomClient::IsEncodable(call)) {
    return Refuse(method, "malformed arguments or no connection");
  }
  _client.Trace("sent remote call " + PrintableText(method) + " to " + TargetName(target) + " on view " +
                std::to_string(call.viewId));
  // Offline, the send itself may have run notices that left the room.
  room = _client.CurrentRoom();
  if (runsHere && room != nullptr) Deliver(view, call.method, room->LocalPlayer(), call.args);
  return true;
}

// The sender may be this client, when its own via-server call returns, or a player who has left
// since. PlayerByActorNumber still yields a player with that number in the second case.
void RemoteCalls::Apply(const protocol::ToClient::Rpc& call) {
  NetworkView* view = _client.FindView(call.viewId);
  if (view == nullptr || view->IsDestroying()) {
    engine::Log::Warning("room", "dropped remote call " + PrintableText(call.method) + " for unknown view " +
                                     std::to_string(call.viewId));
    return;
  }
  _client.Trace("received remote call " + PrintableText(call.method) + " from actor " +
                std::to_string(call.senderActor) + " on view " + std::to_string(call.viewId));
  Deliver(*view, call.method, _client.PlayerByActorNumber(call.senderActor), call.args);
}

void RemoteCalls::Deliver(NetworkView& view, const std::string& method, const RoomPlayer& sender,
                          const protocol::ValueArray& args) {
  // Receivers are gathered before any handler runs, because a handler may add or destroy
  // components. Handles are kept instead of pointers so that each can be checked again before its
  // turn.
  std::vector<engine::Handle<NetworkBehaviour>> receivers;
  for (NetworkBehaviour* component : view.GetGameObject().GetComponents<NetworkBehaviour>()) {
    if (component->FindRpc(method) != nullptr) receivers.emplace_back(component);
  }
  if (receivers.empty()) {
    engine::Log::Warning("room", "no receiver of remote call " + PrintableText(method) + " on view " +
                                     std::to_string(view.ViewId()));
    return;
  }
  engine::Handle<NetworkView> viewHandle(&view);
  for (const auto& receiver : receivers) {
    NetworkBehaviour* component = receiver.Get();
    NetworkView* target = viewHandle.Get();
    // An earlier handler may have destroyed the object or replaced this handler.
    if (component == nullptr || target == nullptr || !receiver.IsAlive() || !viewHandle.IsAlive()) continue;
    const RpcHandler* handler = component->FindRpc(method);
    if (handler == nullptr) continue;
    // Runs a copy, so a handler that replaces its own registration does not destroy the function
    // being executed.
    RpcHandler run = *handler;
    run(RpcCall(*target, method, sender, args, _client));
  }
}

}  // namespace platform::room
