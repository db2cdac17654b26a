#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/client/RoomPlayer.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

class RoomClient;

// The kinds remote-call arguments and stream fields may have, to and from wire values. A room
// player travels as its actor number, none as the empty value.
inline protocol::Value ToValue(int32_t v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(uint8_t v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(bool v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(float v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const std::string& v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const char* v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const engine::Vector3& v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const engine::Quaternion& v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const protocol::ValueArray& v) {
  return protocol::Value(v);
}
inline protocol::Value ToValue(const protocol::Value& v) {
  return v;
}
protocol::Value ToValue(const RoomPlayer& player);

// A room player from an actor number (or none), as the client knows it.
bool ReadValue(const protocol::Value& value, RoomPlayer& out, const RoomClient& client);

// True and `out` set when the value is of T's kind; false and `out` untouched otherwise.
template <typename T>
bool ReadValue(const protocol::Value& value, T& out, const RoomClient& /*client*/) {
  if constexpr (std::is_same_v<T, protocol::Value>) {
    out = value;
    return true;
  } else {
    const T* typed = value.Get<T>();
    if (typed == nullptr) return false;
    out = *typed;
    return true;
  }
}

}  // namespace platform::room
