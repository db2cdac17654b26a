#include "platform/room/client/StateSync.h"

#include "engine/core/GameObject.h"
#include "platform/room/client/NetworkView.h"
#include "platform/room/client/RoomClient.h"

namespace platform::room {

namespace {
// Float sums of 1/60 s land a hair short of a tenth.
constexpr double kSlack = 1e-6;
}  // namespace

void StateSync::Tick(double now) {
  if (!_client.InRoom() || _client.OfflineMode() || _client._link == nullptr) return;
  if (now + kSlack < _nextTick) return;
  _nextTick = now - _nextTick > kInterval ? now + kInterval : _nextTick + kInterval;
  // Entries past `used` keep their arrays' capacity for later ticks.
  size_t used = 0;
  _client._views.ForEach([&](NetworkView& view) {
    if (!view.HasObserved() || view.IsDestroying() || !view.IsMine()) return;
    if (!view.GetGameObject().ActiveInHierarchy()) return;
    if (used == _entries.size()) _entries.emplace_back();
    protocol::StreamEntry& entry = _entries[used++];
    entry.viewId = view.ViewId();
    view.WriteState(entry.values);
  });
  if (used > 0) _client._link->SendStreams(std::span(_entries.data(), used));
}

void StateSync::Apply(const protocol::ToClient::Stream& stream) {
  for (const protocol::StreamEntry& entry : stream.entries) {
    // Streams may arrive before the object's creation, and after its end: dropped quietly.
    NetworkView* view = _client.FindView(entry.viewId);
    if (view == nullptr || view->IsDestroying() || view->IsMine()) continue;
    view->ReadState(entry.values);
  }
}

void StateSync::Smooth(float deltaSeconds) {
  _client._views.ForEach([&](NetworkView& view) {
    if (!view.IsDestroying() && !view.IsMine()) view.SmoothTransforms(deltaSeconds);
  });
}

}  // namespace platform::room
