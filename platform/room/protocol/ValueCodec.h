#pragma once

#include "platform/room/protocol/Value.h"
#include "platform/room/protocol/WireReader.h"
#include "platform/room/protocol/WireWriter.h"

namespace platform::room::protocol {

// A value is its kind byte and then its payload: int i32, byte u8, bool u8 0 or 1, float f32,
// string u16 length + UTF-8, vector 3 f32, quaternion 4 f32 (x y z w), player i32 actor (>= 1),
// array u16 count + values (no arrays inside arrays). Properties are a u16 count of
// (string key, value) pairs with non-empty keys in strictly increasing byte order and property kinds only,
// so every accepted byte string has exactly one encoding.
class ValueCodec {
 public:
  static bool Write(WireWriter& w, const Value& value);
  static bool Read(WireReader& r, Value& value);
  static bool WriteArray(WireWriter& w, const ValueArray& values);
  // Reads in place, keeping the array's capacity; a failed read leaves it half-read.
  static bool ReadArray(WireReader& r, ValueArray& values);
  static bool WriteProperties(WireWriter& w, const Properties& properties);
  static bool ReadProperties(WireReader& r, Properties& properties);

 private:
  static bool Write(WireWriter& w, const Value& value, bool arrayAllowed);
  static bool Read(WireReader& r, Value& value, bool arrayAllowed);
  static bool WriteElements(WireWriter& w, const ValueArray& values, bool arraysAllowed);
  static bool ReadElements(WireReader& r, ValueArray& values, bool arraysAllowed);
};

}  // namespace platform::room::protocol
