/*
 * Gives an object its network identity and carries its observed state between clients. Assign
 * stores the ids, owner and root from which the ownership answers follow. WriteState flattens the
 * observed items into counted sections and ReadState walks the same layout, so all clients must
 * observe the same items in the same order. Received transforms go into each item's smoothing,
 * which SmoothTransforms then advances.
 */
#include "platform/room/client/NetworkView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/room/client/NetworkBehaviour.h"
#include "platform/room/client/RoomClient.h"
#include "platform/room/protocol/ViewIds.h"

namespace platform::room {

using protocol::Value;
using protocol::ValueArray;
using protocol::ViewIds;

namespace {

// A streamed rotation made unit; false for one without a direction (zero, or too large to square).
bool ToUnitRotation(const engine::Quaternion& q, engine::Quaternion& out) {
  float lengthSquared = engine::Quaternion::Dot(q, q);
  // The isfinite test also catches NaN, which the comparison would let through. The lower bound
  // refuses lengths under about 1e-6.
  if (!std::isfinite(lengthSquared) || lengthSquared < 1e-12f) return false;
  out = q.Normalized();
  return true;
}

}  // namespace

bool NetworkView::IsRoomView() const {
  return ViewIds::IsRoomOwned(_viewId);
}

bool NetworkView::IsSceneView() const {
  return ViewIds::IsSceneObject(_viewId);
}

RoomPlayer NetworkView::Owner() const {
  return _ownerActor != 0 ? Client().PlayerByActorNumber(_ownerActor) : RoomPlayer();
}

bool NetworkView::IsMine() const {
  if (!IsNetworked()) return true;  // nobody else has a copy
  // The master client can change, so this is asked on each call instead of being stored.
  if (IsRoomView()) return Client().IsMasterClient();
  return _ownerActor == Client().LocalActorNumber();
}

engine::GameObject* NetworkView::ObjectRoot() const {
  engine::GameObject* root = _root.Get();
  // Falls back to the view's own object before Assign has run, or once the root is gone.
  return root != nullptr ? root : &GetGameObject();
}

void NetworkView::Observe(NetworkBehaviour& component) {
  // Duplicates are not filtered: a component observed twice takes two sections in the stream.
  _observed.push_back(Observed{engine::Handle<NetworkBehaviour>(&component), {}, {}});
}

void NetworkView::ObserveTransform(engine::Transform& transform) {
  _observed.push_back(Observed{{}, engine::Handle<engine::GameObject>(&transform.GetGameObject()), {}});
}

bool NetworkView::SendRpc(std::string_view method, protocol::RpcTarget target, int32_t targetActor,
                          ValueArray args) {
  return Client()._calls.Send(*this, method, target, targetActor, std::move(args));
}

RoomClient& NetworkView::Client() const {
  return GetWorld().Service<RoomClient>();
}

// A non-zero viewId makes the view networked, which changes what IsMine answers from then on.
void NetworkView::Assign(int32_t viewId, int32_t objectId, int32_t ownerActor, uint8_t group, ValueArray data,
                         engine::GameObject& root) {
  _viewId = viewId;
  _objectId = objectId;
  _ownerActor = ownerActor;
  _group = group;
  _data = std::move(data);
  _root = engine::Handle<engine::GameObject>(&root);
}

void NetworkView::WriteState(ValueArray& values) const {
  values.clear();
  for (const Observed& item : _observed) {
    // Remembers the place of the count by index, because later writes may reallocate the array. An
    // item that writes three values takes four places: the count 3, then the values.
    size_t countAt = values.size();
    values.emplace_back(int32_t{0});
    StateWriter writer(values);
    if (NetworkBehaviour* component = item.component.Get()) {
      component->OnWriteState(writer);
    } else if (engine::GameObject* object = item.object.Get()) {
      writer.Write(object->GetTransform().LocalPosition());
      writer.Write(object->GetTransform().LocalRotation());
    }
    // A gone item still writes its (empty) place, so the items after it stay where readers look.
    values[countAt] = Value(static_cast<int32_t>(values.size() - countAt - 1));
  }
}

void NetworkView::ReadState(const ValueArray& values) {
  size_t at = 0;
  // Sections beyond the observed items are ignored, and items without a section keep their state.
  for (size_t i = 0; i < _observed.size() && at < values.size(); ++i) {
    const int32_t* count = values[at].Get<int32_t>();
    // The loop condition keeps at below the size, so the subtraction cannot underflow. With five
    // values and at = 0, a count of 4 is the largest accepted.
    if (count == nullptr || *count < 0 || static_cast<size_t>(*count) > values.size() - at - 1) {
      engine::Log::Warning("room",
                           "dropped the rest of a malformed stream of view " + std::to_string(_viewId));
      return;
    }
    std::span<const Value> section(values.data() + at + 1, static_cast<size_t>(*count));
    // Moves on by the announced count before the item is read, so one that reads too few of its
    // values does not shift the items after it.
    at += 1 + section.size();
    ReadItem(_observed[i], section, i);
  }
}

void NetworkView::ReadItem(Observed& item, std::span<const Value> values, size_t index) {
  StateReader reader(values, Client());
  if (NetworkBehaviour* component = item.component.Get()) {
    if (component->IsDestroying()) return;
    component->OnReadState(reader);
  } else if (engine::GameObject* object = item.object.Get()) {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Quaternion unit;
    // Must follow the order in WriteState: position, then rotation. Smoothing gets the pose only
    // when both are usable, never half of one.
    if (reader.Read(position) && reader.Read(rotation) && ToUnitRotation(rotation, unit)) {
      item.smoothing.Receive(object->GetTransform(), position, unit);
    }
  }
  if (reader.Failed()) {
    engine::Log::Warning("room", "stream of view " + std::to_string(_viewId) + ", item " +
                                     std::to_string(index) + ": a value of the wrong kind stopped the read");
  }
}

void NetworkView::SmoothTransforms(float deltaSeconds) {
  for (Observed& item : _observed) {
    engine::GameObject* object = item.object.Get();
    // Items that observe a component have no object handle and are passed over.
    if (object != nullptr && !object->IsDestroying())
      item.smoothing.Step(object->GetTransform(), deltaSeconds);
  }
}

}  // namespace platform::room
