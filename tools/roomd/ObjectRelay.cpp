/*
 * Checks each object, call and stream request of an actor, passes accepted ones to other members
 * and records in the cache what a later joiner needs. RoomObjects decides who may create, destroy
 * or write what, and EventCache holds the record that ReplayTo sends out. Requests are checked in
 * full before either is changed, so a refused one leaves no trace; only a stream can be accepted
 * in part. Objects and cache must change together, which is why removal goes through RemoveObject.
 */
#include "tools/roomd/ObjectRelay.h"

#include "platform/room/protocol/ViewIds.h"
#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::Channel;
using platform::room::protocol::RpcTarget;
using platform::room::protocol::StreamEntry;
using platform::room::protocol::ViewIds;
namespace ToClient = platform::room::protocol::ToClient;
namespace ToServer = platform::room::protocol::ToServer;

void ObjectRelay::Drop(const char* what, int32_t actor, const std::string& why) {
  _relay.Drop(std::string("dropped ") + what + " from actor " + std::to_string(actor) + " in " + _label +
              ": " + why);
}

void ObjectRelay::Instantiate(int32_t actor, const ToServer::Instantiate& request) {
  if (request.templatePath.empty() || request.templatePath.size() > ServerLimits::kMaxTemplatePathBytes) {
    return Drop("Instantiate", actor, "bad template path");
  }
  if (const char* why = _objects.CheckCreate(request.viewIds, actor, _members.IsMaster(actor))) {
    return Drop("Instantiate", actor, why);
  }
  // The first view id stands for the whole object. CheckCreate has to accept the list before its
  // front is read.
  int32_t objectId = request.viewIds.front();
  // Owner 0 marks an object of the room, which therefore outlives its creator: RemoveActor only
  // takes objects owned by the leaving actor.
  int32_t owner = ViewIds::IsRoomObject(objectId) ? 0 : actor;
  ToClient::Instantiated created{
      owner,         request.viewIds, request.templatePath, request.position, request.rotation,
      request.group, request.data};
  size_t bytes = EventCache::SizeOf(created);
  // Asked before the object is registered, so that a full cache refuses the request outright.
  // Otherwise the members present would get an object that later joiners never hear of.
  if (!_cache.CanAdd(owner, bytes)) return Drop("Instantiate", actor, "room cache full");
  _objects.Add(owner, request.viewIds);
  _members.SendOthers(actor, created);
  // Comes after the send because it moves `created` away.
  _cache.Add(objectId, owner, actor, std::move(created), bytes);
}

void ObjectRelay::Destroy(int32_t actor, int32_t objectId) {
  if (const char* why = _objects.CheckDestroy(objectId, actor, _members.IsMaster(actor))) {
    return Drop("Destroy", actor, why + std::string(" (object ") + std::to_string(objectId) + ")");
  }
  // Must run before the destruction is recorded below, since it clears the cache of what is kept
  // under this same id.
  RemoveObject(objectId);
  ToClient::Destroyed destroyed{objectId};
  // A late joiner's scene still holds the scene object, so the destruction is kept for it.
  if (ViewIds::IsSceneObject(objectId)) _cache.AddUncharged(objectId, destroyed);
  _members.SendOthers(actor, destroyed);
}

void ObjectRelay::RemoveObject(int32_t objectId) {
  // Remove yields the object's views, and the last stream values kept for each of them go too, so
  // a joiner gets no values for a view that no longer exists.
  for (int32_t view : _objects.Remove(objectId)) _cache.RemoveStream(view);
  _cache.RemoveObject(objectId);
}

void ObjectRelay::Rpc(int32_t actor, const ToServer::Rpc& call) {
  if (call.method.empty() || call.method.size() > ServerLimits::kMaxNameBytes) {
    return Drop("Rpc", actor, "bad method name");
  }
  // A buffered call is filed under the object that has the view, so it disappears from the cache
  // along with that object.
  std::optional<int32_t> objectId = _objects.ObjectOf(call.viewId);
  if (!objectId) return Drop("Rpc", actor, "unknown view " + std::to_string(call.viewId));
  if (call.target == RpcTarget::Player && _members.Find(call.targetActor) == nullptr) {
    return Drop("Rpc", actor, "target player " + std::to_string(call.targetActor) + " not in the room");
  }
  ToClient::Rpc relayed{actor, call.viewId, call.method, call.args};
  bool buffered = IsBuffered(call.target);
  size_t bytes = buffered ? EventCache::SizeOf(relayed) : 0;
  // Only buffered calls need cache space. One that does not fit is refused before anyone gets it,
  // so present and later members see the same calls.
  if (buffered && !_cache.CanAdd(actor, bytes)) return Drop("Rpc", actor, "room cache full");
  Deliver(actor, call, relayed);
  if (buffered) _cache.Add(*objectId, actor, actor, std::move(relayed), bytes);
}

// With All, MasterClient and Player the sender runs its own share itself, so it gets no echo.
void ObjectRelay::Deliver(int32_t actor, const ToServer::Rpc& call, const ToClient::Message& message) {
  // The buffered targets are delivered like their plain forms; keeping the call for later joiners
  // is left to Rpc. A master that calls MasterClient, or a player that targets itself, causes no
  // send at all.
  switch (call.target) {
    case RpcTarget::All:
    case RpcTarget::Others:
    case RpcTarget::AllBuffered:
    case RpcTarget::OthersBuffered:
      _members.SendOthers(actor, message);
      break;
    case RpcTarget::AllViaServer:
    case RpcTarget::AllBufferedViaServer:
      _members.SendAll(message);
      break;
    case RpcTarget::MasterClient:
      if (!_members.IsMaster(actor)) _members.SendTo(_members.Master(), message);
      break;
    case RpcTarget::Player:
      if (call.targetActor != actor) _members.SendTo(call.targetActor, message);
      break;
  }
}

void ObjectRelay::Stream(int32_t actor, const ToServer::Stream& stream) {
  bool isMaster = _members.IsMaster(actor);
  ToClient::Stream relayed{actor, {}};
  relayed.entries.reserve(stream.entries.size());
  size_t refused = 0;
  for (const StreamEntry& entry : stream.entries) {
    if (_objects.CanWrite(entry.viewId, actor, isMaster)) {
      relayed.entries.push_back(entry);
    } else {
      ++refused;
    }
  }
  // Refused entries are reported in one line per message. With 5 entries of which 2 are refused,
  // the other 3 are still relayed.
  if (refused > 0) Drop("Stream", actor, std::to_string(refused) + " entries for views it may not write");
  if (relayed.entries.empty()) return;
  // The newest values are kept for joiners, under the view id and with the writer's number.
  for (const StreamEntry& entry : relayed.entries) _cache.SetStream(entry.viewId, actor, entry.values);
  _members.SendOthers(actor, relayed, Channel::Stream);
}

// Called while the actor is still a member, so the sends have to leave it out by number.
void ObjectRelay::RemoveActor(int32_t actor) {
  for (int32_t objectId : _objects.ObjectsOwnedBy(actor)) {
    RemoveObject(objectId);
    _members.SendOthers(actor, ToClient::Destroyed{objectId});
  }
  _cache.RemoveCallsBy(actor);
}

void ObjectRelay::ReplayTo(SessionId session) const {
  _cache.ReplayTo(session, _relay);
}

void ObjectRelay::Clear() {
  _objects.Clear();
  _cache.Clear();
}

}  // namespace roomd
