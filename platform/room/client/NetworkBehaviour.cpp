/*
 * Answers ownership and remote-call lookups for a component, taking ownership from the view on the
 * same object.
 */
#include "platform/room/client/NetworkBehaviour.h"

#include "platform/room/client/NetworkView.h"

namespace platform::room {

NetworkView* NetworkBehaviour::GetNetworkView() const {
  return GetComponent<NetworkView>();
}

bool NetworkBehaviour::IsMine() const {
  NetworkView* view = GetNetworkView();
  return view != nullptr && view->IsMine();
}

const RpcHandler* NetworkBehaviour::FindRpc(std::string_view method) const {
  // The map's std::less<> comparator allows this lookup without building a std::string.
  auto it = _rpcs.find(method);
  return it != _rpcs.end() ? &it->second : nullptr;
}

}  // namespace platform::room
