#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/room/client/PlayerRecord.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

// One member of a room as this client sees it: actor number, nickname and custom properties.
// A small value that stays safe to keep: after the member has left it still answers with its last
// values and IsInRoom() turns false. A default-made RoomPlayer is "none".
class RoomPlayer {
 public:
  RoomPlayer() = default;
  explicit RoomPlayer(std::shared_ptr<const PlayerRecord> record) : _record(std::move(record)) {}

  explicit operator bool() const { return _record != nullptr; }
  // 0 for none.
  int32_t ActorNumber() const { return _record ? _record->actorNumber : 0; }
  const std::string& NickName() const;
  const protocol::Properties& CustomProperties() const;
  // Null when the player has no such property.
  const protocol::Value* Property(std::string_view key) const;
  // The property when it is of kind T; nullopt when absent or of another kind.
  template <typename T>
  std::optional<T> PropertyAs(std::string_view key) const {
    const protocol::Value* value = Property(key);
    const T* typed = value != nullptr ? value->Get<T>() : nullptr;
    return typed != nullptr ? std::optional<T>(*typed) : std::nullopt;
  }
  bool IsLocal() const { return _record && _record->isLocal; }
  bool IsInRoom() const { return _record && _record->inRoom; }

  // The same member of the same stay in a room (actor numbers start again in every room).
  bool operator==(const RoomPlayer& other) const;

 private:
  std::shared_ptr<const PlayerRecord> _record;
};

}  // namespace platform::room
