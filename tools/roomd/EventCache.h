#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "platform/room/protocol/ToClient.h"
#include "tools/roomd/Relay.h"

namespace roomd {

// What a late joiner is told after JoinedRoom: creations, buffered calls and scene-object
// destructions in the order they happened, then the latest stream values of each view.
// Its size is bounded (ServerLimits) so a client cannot grow a room without end.
class EventCache {
 public:
  // What an event costs the cache.
  static size_t SizeOf(const platform::room::protocol::ToClient::Message& message);
  bool CanAdd(size_t bytes) const;
  // objectId: the object the event belongs to, so it goes when the object goes.
  void Add(int32_t objectId, int32_t senderActor, platform::room::protocol::ToClient::Message message,
           size_t bytes);
  void RemoveObject(int32_t objectId);
  // A leaver's buffered calls on player objects; those on scene and room objects stay with them.
  void RemoveCallsBy(int32_t actor);
  // Keeps the latest values of a view unless the cache is full (they are still relayed then).
  void SetStream(int32_t viewId, int32_t senderActor, const platform::room::protocol::ValueArray& values);
  void RemoveStream(int32_t viewId);
  void Clear();
  void ReplayTo(SessionId session, Relay& relay) const;

 private:
  struct Event {
    int32_t objectId;
    int32_t senderActor;
    platform::room::protocol::ToClient::Message message;
    size_t bytes;
  };
  struct StreamValue {
    int32_t senderActor;
    platform::room::protocol::ValueArray values;
    size_t bytes;
  };

  template <typename Predicate>
  void RemoveEvents(Predicate predicate);

  std::list<Event> _events;
  std::map<int32_t, StreamValue> _streams;  // by view id
  size_t _bytes = 0;
};

}  // namespace roomd
