#pragma once

#include <cstdint>

namespace platform::room::protocol {

// Network view ids, the same on every client:
//   1..499      scene objects, numbered by the scene in the same order on every client;
//               owned by the room, written by the master client;
//   500..999    room objects created at run time by the master client; owned by the room;
//   A*1000+n    (n 1..999) objects created by the player with actor number A.
// The creator picks the ids; roomd accepts only ids of the creator's own range.
class ViewIds {
 public:
  static constexpr int32_t kPerActor = 1000;
  static constexpr int32_t kFirstRoomObjectId = 500;
  // Keeps every player id inside int32.
  static constexpr int32_t kMaxActorNumber = 2'000'000;

  static constexpr bool IsValid(int32_t id) {
    return id >= 1 && id % kPerActor != 0 && id / kPerActor <= kMaxActorNumber;
  }
  static constexpr bool IsSceneObject(int32_t id) { return id >= 1 && id < kFirstRoomObjectId; }
  static constexpr bool IsRoomObject(int32_t id) { return id >= kFirstRoomObjectId && id < kPerActor; }
  // Scene and room objects: nobody owns them but the room.
  static constexpr bool IsRoomOwned(int32_t id) { return id >= 1 && id < kPerActor; }
  // The actor whose range holds the id; 0 for room-owned ids.
  static constexpr int32_t ActorOf(int32_t id) { return id / kPerActor; }
  // The n-th id (1..999) of an actor's range.
  static constexpr int32_t ForActor(int32_t actor, int32_t n) { return actor * kPerActor + n; }
};

}  // namespace platform::room::protocol
