#pragma once

#include "platform/room/client/RoomValues.h"
#include "platform/room/protocol/Value.h"

namespace platform::room {

// What an observed component writes in one stream tick, in its fixed order.
class StateWriter {
 public:
  template <typename T>
  void Write(const T& value) {
    _values.push_back(ToValue(value));
  }

  const protocol::ValueArray& Values() const { return _values; }

 private:
  protocol::ValueArray _values;
};

}  // namespace platform::room
