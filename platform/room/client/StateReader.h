#pragma once

#include <cstddef>
#include <span>

#include "platform/room/client/RoomValues.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

class RoomClient;

// The values one observed component wrote in a stream tick, read back in the same order.
// A read past the end or of the wrong kind fails and stops the read: every later Read fails too
// and leaves its target as it was.
class StateReader {
 public:
  StateReader(std::span<const protocol::Value> values, const RoomClient& client)
      : _values(values), _client(client) {}

  template <typename T>
  bool Read(T& out) {
    if (_failed || _next >= _values.size() || !ReadValue(_values[_next], out, _client)) {
      _failed = true;
      return false;
    }
    ++_next;
    return true;
  }

  bool Failed() const { return _failed; }

 private:
  std::span<const protocol::Value> _values;
  const RoomClient& _client;
  size_t _next = 0;
  bool _failed = false;
};

}  // namespace platform::room
