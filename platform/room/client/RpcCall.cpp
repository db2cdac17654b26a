/*
 * Decides whether a call came from the view's owner and logs calls dropped for unusable arguments.
 */
#include "platform/room/client/RpcCall.h"

#include "engine/core/Log.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/PrintableText.h"
#include "platform/room/client/RoomClient.h"

namespace platform::room {

bool RpcCall::SentByOwner() const {
  // Must come before the master comparison: if there were no master, two nones would compare equal
  // and the call would pass as the owner's.
  if (!_sender) return false;
  if (_view.IsRoomView()) return _client.MasterClient() == _sender;
  return _sender.ActorNumber() == _view.OwnerActorNumber();
}

void RpcCall::LogBadArgumentCount(size_t expected) const {
  // Names arrive from other clients, so they go through PrintableText before reaching the log.
  engine::Log::Warning("room", "dropped remote call " + PrintableText(_method) + " on view " +
                                   std::to_string(_view.ViewId()) + ": " + std::to_string(_args.size()) +
                                   " arguments where " + std::to_string(expected) + " were expected");
}

void RpcCall::LogBadArgument(size_t index) const {
  engine::Log::Warning("room", "dropped remote call " + PrintableText(_method) + " on view " +
                                   std::to_string(_view.ViewId()) + ": argument " + std::to_string(index) +
                                   " is of the wrong kind");
}

}  // namespace platform::room
