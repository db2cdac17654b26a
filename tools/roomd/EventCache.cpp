/*
 * Records what a late joiner must be sent and replays it on request. Events sit in a list in the
 * order they were added, while each view has a single stream value that is overwritten. Both draw
 * on the byte share of an account in _usage, so whatever adds or removes an entry must charge or
 * refund the same amount. Add does not check the share itself: callers ask CanAdd first, with the
 * same account and size.
 */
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
  // An estimate: 2 for the array and 17 per value, plus text and nested arrays. A number and the
  // text "abc" give 2 + 17 + 17 + 3 = 39.
  size_t bytes = 2;
  for (const Value& v : values) {
    bytes += 17;  // kind and the largest fixed-size payload
    if (const std::string* text = v.Get<std::string>()) bytes += text->size();
    if (const ValueArray* inner = v.Get<ValueArray>()) bytes += ApproximateBytes(*inner);
  }
  return bytes;
}

}  // namespace

// One share per seat and one for the room.
EventCache::EventCache(uint8_t maxPlayers)
    : _shareEvents(ServerLimits::kMaxCachedEvents / (size_t{maxPlayers} + 1)),
      _shareBytes(ServerLimits::kMaxCachedBytes / (size_t{maxPlayers} + 1)) {}

size_t EventCache::SizeOf(const ToClient::Message& message) {
  std::vector<uint8_t> bytes;
  MessageCodec::Encode(message, bytes);
  return bytes.size();
}

int32_t EventCache::AccountOfView(int32_t viewId) {
  return ViewIds::IsRoomOwned(viewId) ? kRoomAccount : ViewIds::ActorOf(viewId);
}

EventCache::Usage EventCache::UsageOf(int32_t account) const {
  auto it = _usage.find(account);
  return it == _usage.end() ? Usage{} : it->second;
}

bool EventCache::CanAdd(int32_t account, size_t bytes) const {
  Usage usage = UsageOf(account);
  // The event count must be below the share because one more is coming, while the byte sum already
  // includes the new event.
  return usage.events < _shareEvents && usage.bytes + bytes <= _shareBytes;
}

void EventCache::Charge(int32_t account, size_t events, size_t bytes) {
  Usage& usage = _usage[account];
  usage.events += events;
  usage.bytes += bytes;
}

void EventCache::Refund(int32_t account, size_t events, size_t bytes) {
  auto it = _usage.find(account);
  if (it == _usage.end()) return;
  it->second.events -= events;
  it->second.bytes -= bytes;
  // An account with nothing left is dropped; UsageOf reads a missing entry as zero.
  if (it->second.events == 0 && it->second.bytes == 0) _usage.erase(it);
}

void EventCache::Add(int32_t objectId, int32_t account, int32_t senderActor, ToClient::Message message,
                     size_t bytes) {
  _events.push_back(Event{objectId, account, senderActor, std::move(message), bytes});
  Charge(account, 1, bytes);
}

void EventCache::AddUncharged(int32_t objectId, ToClient::Message message) {
  _events.push_back(Event{objectId, kUncharged, 0, std::move(message), 0});
}

template <typename Predicate>
void EventCache::RemoveEvents(Predicate predicate) {
  // Refunding during the walk is fine because it changes only _usage, not the list.
  _events.remove_if([&](const Event& e) {
    if (!predicate(e)) return false;
    if (e.account != kUncharged) Refund(e.account, 1, e.bytes);
    return true;
  });
}

// Takes creations and buffered calls alike, but not stream values, which are kept by view and go
// through RemoveStream.
void EventCache::RemoveObject(int32_t objectId) {
  RemoveEvents([objectId](const Event& e) { return e.objectId == objectId; });
}

void EventCache::RemoveCallsBy(int32_t actor) {
  RemoveEvents([actor](const Event& e) {
    // Only calls match, so creations sent by the same actor stay.
    return e.senderActor == actor && std::holds_alternative<ToClient::Rpc>(e.message);
  });
}

// Ten times a second per view: the kept value is overwritten in place.
void EventCache::SetStream(int32_t viewId, int32_t senderActor, const ValueArray& values) {
  const size_t bytes = ApproximateBytes(values);
  const int32_t account = AccountOfView(viewId);
  auto kept = _streams.find(viewId);
  const size_t replaced = kept != _streams.end() ? kept->second.bytes : 0;
  // The old value is taken off before the new one is added: with a share of 1000, 900 used and 100
  // replaced, 150 new bytes make 950 and fit. The subtraction cannot go below zero, since the old
  // bytes were charged to this same account.
  if (UsageOf(account).bytes - replaced + bytes > _shareBytes) {
    // The old value goes too, so a late joiner is not given an outdated one.
    RemoveStream(viewId);
    return;
  }
  if (kept == _streams.end()) kept = _streams.emplace(viewId, StreamValue{senderActor, {}, 0}).first;
  kept->second.senderActor = senderActor;
  kept->second.values = values;
  kept->second.bytes = bytes;
  // Streams cost bytes but no events, hence the 0 in both calls.
  Refund(account, 0, replaced);
  Charge(account, 0, bytes);
}

void EventCache::RemoveStream(int32_t viewId) {
  auto it = _streams.find(viewId);
  if (it == _streams.end()) return;
  Refund(AccountOfView(viewId), 0, it->second.bytes);
  _streams.erase(it);
}

void EventCache::Clear() {
  _events.clear();
  _streams.clear();
  _usage.clear();
}

void EventCache::ReplayTo(SessionId session, Relay& relay) const {
  for (const Event& e : _events) relay.SendTo(session, e.message);
  // Reliable, so they cannot overtake the creations above.
  for (const auto& [viewId, stream] : _streams) {
    relay.SendTo(session, ToClient::Stream{stream.senderActor, {StreamEntry{viewId, stream.values}}});
  }
}

}  // namespace roomd
