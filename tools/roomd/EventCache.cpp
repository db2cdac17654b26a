#include "tools/roomd/EventCache.h"

#include "platform/room/protocol/MessageCodec.h"
#include "platform/room/protocol/ViewIds.h"
#include "tools/roomd/ServerLimits.h"

namespace roomd {

using platform::room::protocol::MessageCodec;
using platform::room::protocol::StreamEntry;
using platform::room::protocol::Value;
using platform::room::protocol::ValueArray;
using platform::room::protocol::ViewIds;
namespace ToClient = platform::room::protocol::ToClient;

namespace {

// Close to the encoded size, without encoding: streams change ten times a second per view.
size_t ApproximateBytes(const ValueArray& values) {
  size_t bytes = 2;
  for (const Value& v : values) {
    bytes += 17;  // kind and the largest fixed-size payload
    if (const std::string* text = v.Get<std::string>()) bytes += text->size();
    if (const ValueArray* inner = v.Get<ValueArray>()) bytes += ApproximateBytes(*inner);
  }
  return bytes;
}

}  // namespace

size_t EventCache::SizeOf(const ToClient::Message& message) {
  std::vector<uint8_t> bytes;
  MessageCodec::Encode(message, bytes);
  return bytes.size();
}

bool EventCache::CanAdd(size_t bytes) const {
  return _events.size() < ServerLimits::kMaxCachedEvents && _bytes + bytes <= ServerLimits::kMaxCachedBytes;
}

void EventCache::Add(int32_t objectId, int32_t senderActor, ToClient::Message message, size_t bytes) {
  _events.push_back(Event{objectId, senderActor, std::move(message), bytes});
  _bytes += bytes;
}

template <typename Predicate>
void EventCache::RemoveEvents(Predicate predicate) {
  _events.remove_if([&](const Event& e) {
    if (!predicate(e)) return false;
    _bytes -= e.bytes;
    return true;
  });
}

void EventCache::RemoveObject(int32_t objectId) {
  RemoveEvents([objectId](const Event& e) { return e.objectId == objectId; });
}

void EventCache::RemoveCallsBy(int32_t actor) {
  RemoveEvents([actor](const Event& e) {
    return e.senderActor == actor && std::holds_alternative<ToClient::Rpc>(e.message) &&
           !ViewIds::IsRoomOwned(e.objectId);
  });
}

void EventCache::SetStream(int32_t viewId, int32_t senderActor, const ValueArray& values) {
  RemoveStream(viewId);
  size_t bytes = ApproximateBytes(values);
  if (_bytes + bytes > ServerLimits::kMaxCachedBytes) return;
  _streams.emplace(viewId, StreamValue{senderActor, values, bytes});
  _bytes += bytes;
}

void EventCache::RemoveStream(int32_t viewId) {
  auto it = _streams.find(viewId);
  if (it == _streams.end()) return;
  _bytes -= it->second.bytes;
  _streams.erase(it);
}

void EventCache::Clear() {
  _events.clear();
  _streams.clear();
  _bytes = 0;
}

void EventCache::ReplayTo(SessionId session, Relay& relay) const {
  for (const Event& e : _events) relay.SendTo(session, e.message);
  // Reliable, so they cannot overtake the creations above.
  for (const auto& [viewId, stream] : _streams) {
    relay.SendTo(session, ToClient::Stream{stream.senderActor, {StreamEntry{viewId, stream.values}}});
  }
}

}  // namespace roomd
