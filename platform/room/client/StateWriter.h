#pragma once

#include "platform/room/client/RoomValues.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

// What an observed component writes in one stream tick, in its fixed order, appended to the
// view's array of the tick.
class StateWriter {
 public:
  explicit StateWriter(protocol::ValueArray& out) : _out(out) {}

  template <typename T>
  void Write(const T& value) {
    _out.push_back(ToValue(value));
  }

 private:
  protocol::ValueArray& _out;
};

}  // namespace platform::room
