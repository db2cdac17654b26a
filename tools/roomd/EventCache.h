#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "platform/room/protocol/ToClient.h"
#include "tools/roomd/Relay.h"

namespace roomd {

// What a late joiner is told after JoinedRoom: creations, buffered calls and scene-object
// destructions in the order they happened, then the latest stream values of each view.
// Every kept event is charged to an account: a buffered call to its sender, a creation and the
// stream values of an object to its owner, the room's own objects and scene views to the room.
// The room's capacity (ServerLimits) is split evenly between its seats and the room itself, so
// no member can fill the cache and lock the others out.
class EventCache {
 public:
  // The account of the room's own objects and of the scene views.
  static constexpr int32_t kRoomAccount = 0;

  explicit EventCache(uint8_t maxPlayers);

  // What an event costs the cache.
  static size_t SizeOf(const platform::room::protocol::ToClient::Message& message);
  bool CanAdd(int32_t account, size_t bytes) const;
  // objectId: the object the event belongs to, so it goes when the object goes.
  void Add(int32_t objectId, int32_t account, int32_t senderActor,
           platform::room::protocol::ToClient::Message message, size_t bytes);
  // Scene-object destructions: at most one per scene id, so they are charged to nobody.
  void AddUncharged(int32_t objectId, platform::room::protocol::ToClient::Message message);
  void RemoveObject(int32_t objectId);
  // A leaver's buffered calls, on every view.
  void RemoveCallsBy(int32_t actor);
  // Keeps the latest values of a view unless its owner's share is used up (they are still
  // relayed then).
  void SetStream(int32_t viewId, int32_t senderActor, const platform::room::protocol::ValueArray& values);
  void RemoveStream(int32_t viewId);
  void Clear();
  void ReplayTo(SessionId session, Relay& relay) const;

 private:
  static constexpr int32_t kUncharged = -1;

  struct Event {
    int32_t objectId;
    int32_t account;
    int32_t senderActor;
    platform::room::protocol::ToClient::Message message;
    size_t bytes;
  };
  struct StreamValue {
    int32_t senderActor;
    platform::room::protocol::ValueArray values;
    size_t bytes;
  };
  struct Usage {
    size_t events = 0;
    size_t bytes = 0;
  };

  static int32_t AccountOfView(int32_t viewId);
  Usage UsageOf(int32_t account) const;
  void Charge(int32_t account, size_t events, size_t bytes);
  void Refund(int32_t account, size_t events, size_t bytes);
  template <typename Predicate>
  void RemoveEvents(Predicate predicate);

  size_t _shareEvents;
  size_t _shareBytes;
  std::list<Event> _events;
  std::map<int32_t, StreamValue> _streams;  // by view id
  std::map<int32_t, Usage> _usage;          // by account
};

}  // namespace roomd
