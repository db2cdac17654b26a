#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "platform/room/client/RoomPlayer.h"
#include "platform/room/client/RoomValues.h"
#include "platform/room/client/SmoothedTransform.h"
#include "platform/room/protocol/ProtocolTypes.h"

namespace platform::room {

class NetworkBehaviour;
class RoomClient;

// Makes its object a networked object: the same object on every client of the room, named by
// the network view id (see protocol::ViewIds), owned by the player who created it or, for the
// scene's objects, by the room. Remote calls travel through it to the NetworkBehaviours of its
// object, and it streams the state of the components and transforms it observes.
//
// Ids: networked creation (RoomClient::Instantiate) numbers the views of the copy before any of
// its components wakes up; the views of a loaded scene are numbered 1, 2, 3... in the order the
// scene builder made them, so every client gives a scene object the same id. A view that is
// neither stays unnetworked (id 0) and belongs to this client alone.
class NetworkView : public engine::Component {
 public:
  int32_t ViewId() const { return _viewId; }
  bool IsNetworked() const { return _viewId != 0; }
  // The id of the networked object this view belongs to (its first view's id).
  int32_t ObjectId() const { return _objectId; }
  // A scene object or another object owned by the room (written by the master client).
  bool IsRoomView() const;
  bool IsSceneView() const;
  // 0 for the room's objects.
  int32_t OwnerActorNumber() const { return _ownerActor; }
  // None for the room's objects.
  RoomPlayer Owner() const;
  // This client writes the object: it owns it, or it is the master client and the room owns it.
  // After leaving a room the client still counts its last actor number as its own.
  bool IsMine() const;
  uint8_t Group() const { return _group; }
  const protocol::ValueArray& InstantiationData() const { return _data; }
  // The root of the networked object (the copy of the template, or the scene object).
  engine::GameObject* ObjectRoot() const;

  // Streams a component's state (its OnWriteState / OnReadState), in the order of these calls.
  void Observe(NetworkBehaviour& component);
  // Streams a transform's local position and rotation; other copies are smoothed toward it
  // (see SmoothedTransform).
  void ObserveTransform(engine::Transform& transform);
  bool HasObserved() const { return !_observed.empty(); }

  // A remote call to the copies named by `target`: All runs on this client at once, inside this
  // call, and elsewhere on arrival; Others never runs here; MasterClient runs here at once when
  // this client is the master; AllViaServer runs here only when the server's echo arrives; the
  // buffered forms are also kept for later joiners until the object is destroyed. Arguments are
  // of the kinds RoomValues converts. False, with a log line, when the call cannot go.
  template <typename... A>
  bool Rpc(std::string_view method, protocol::RpcTarget target, const A&... args) {
    return SendRpc(method, target, 0, protocol::ValueArray{ToValue(args)...});
  }
  // A remote call to one room player; it runs here at once when that player is the local one.
  template <typename... A>
  bool Rpc(std::string_view method, const RoomPlayer& target, const A&... args) {
    return SendRpc(method, protocol::RpcTarget::Player, target.ActorNumber(),
                   protocol::ValueArray{ToValue(args)...});
  }

 private:
  friend class NetworkedObjects;
  friend class SceneSync;
  friend class StateSync;

  // One observed component or transform.
  struct Observed {
    engine::Handle<NetworkBehaviour> component;  // set for a component
    engine::Handle<engine::GameObject> object;   // set for a transform
    SmoothedTransform smoothing;
  };

  bool SendRpc(std::string_view method, protocol::RpcTarget target, int32_t targetActor,
               protocol::ValueArray args);
  RoomClient& Client() const;
  void Assign(int32_t viewId, int32_t objectId, int32_t ownerActor, uint8_t group, protocol::ValueArray data,
              engine::GameObject& root);
  // One stream tick of every observed item: each as its value count, then its values.
  // Replaces `values` (its capacity is kept for the next tick).
  void WriteState(protocol::ValueArray& values) const;
  void ReadState(const protocol::ValueArray& values);
  void ReadItem(Observed& item, std::span<const protocol::Value> values, size_t index);
  void SmoothTransforms(float deltaSeconds);

  int32_t _viewId = 0;
  int32_t _objectId = 0;
  int32_t _ownerActor = 0;
  uint8_t _group = 0;
  protocol::ValueArray _data;
  engine::Handle<engine::GameObject> _root;
  std::vector<Observed> _observed;
};

}  // namespace platform::room
