#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform::room::protocol {

// Wire codes of the value kinds; the numbers are part of the protocol.
enum class ValueKind : uint8_t {
  None = 0,
  Int = 1,
  Byte = 2,
  Bool = 3,
  Float = 4,
  String = 5,
  Vector = 6,
  Quaternion = 7,
  Player = 8,
  Array = 9,
};

// A room player named by its actor number (always 1 or more on the wire).
struct PlayerRef {
  int32_t actorNumber = 0;
  bool operator==(const PlayerRef&) const = default;
};

class Value;
// Arrays hold values of any kind but another array.
using ValueArray = std::vector<Value>;

// One argument, stream field or property value.
class Value {
 public:
  Value() = default;
  Value(int32_t v) : _v(v) {}
  Value(uint8_t v) : _v(v) {}
  Value(bool v) : _v(v) {}
  Value(float v) : _v(v) {}
  Value(std::string v) : _v(std::move(v)) {}
  Value(const char* v) : _v(std::string(v)) {}
  Value(engine::Vector3 v) : _v(v) {}
  Value(engine::Quaternion v) : _v(v) {}
  Value(PlayerRef v) : _v(v) {}
  Value(ValueArray v) : _v(std::move(v)) {}

  ValueKind Kind() const { return static_cast<ValueKind>(_v.index()); }
  bool IsNone() const { return Kind() == ValueKind::None; }

  // The held value when it is of kind T, else null: a read of the wrong kind finds nothing.
  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&_v);
  }

  bool operator==(const Value& other) const { return _v == other._v; }

 private:
  // Alternatives in the order of ValueKind.
  std::variant<std::monostate, int32_t, uint8_t, bool, float, std::string, engine::Vector3,
               engine::Quaternion, PlayerRef, ValueArray>
      _v;
};

// Room and player custom properties; only int, byte, bool, float and string values travel (none
// in an update removes the key).
using Properties = std::map<std::string, Value, std::less<>>;

// Property values may be of these kinds only.
bool IsPropertyKind(ValueKind kind);

}  // namespace platform::room::protocol
