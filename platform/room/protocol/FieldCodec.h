/*
 * Two mirrored visitors turn a struct's field list into bytes and back. A struct's static Fields
 * calls the visitor once per field, and the visitor picks the overload for that field's type,
 * recursing into lists and nested structs. Each call returns a bool that Fields chains with &&, so
 * the first failure stops the rest. A type handled on one side needs a matching overload on the
 * other, with the same order and width.
 */
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/room/protocol/ProtocolTypes.h"
#include "platform/room/protocol/ValueCodec.h"

namespace platform::room::protocol {

// A struct that lists its fields through a static Fields(self, io).
template <typename T, typename Io>
concept HasFields = requires(T& t, Io& io) {
  { T::Fields(t, io) } -> std::same_as<bool>;
};

// Writes the fields a message lists, in order. Every call returns false on a value the strict
// reader would reject.
class FieldWriter {
 public:
  explicit FieldWriter(WireWriter& w) : _w(w) {}

  // Integer writes have no failing case here, so the comma expression yields true after writing.
  bool operator()(const int32_t& v) { return _w.WriteI32(v), true; }
  bool operator()(const uint8_t& v) { return _w.WriteU8(v), true; }
  bool operator()(const float& v) { return _w.WriteFloat(v); }
  bool operator()(const std::string& v) { return _w.WriteString(v); }
  bool operator()(const engine::Vector3& v) {
    // The && chain also fixes the wire order: x, y, z from left to right.
    return _w.WriteFloat(v.x) && _w.WriteFloat(v.y) && _w.WriteFloat(v.z);
  }
  bool operator()(const engine::Quaternion& q) {
    return _w.WriteFloat(q.x) && _w.WriteFloat(q.y) && _w.WriteFloat(q.z) && _w.WriteFloat(q.w);
  }
  bool operator()(const ValueArray& v) { return ValueCodec::WriteArray(_w, v); }
  bool operator()(const Properties& v) { return ValueCodec::WriteProperties(_w, v); }

  // An enum travels as one byte, and its type needs a WireEnum specialisation to compile. For
  // RpcTarget, 7 is written and 8 is refused.
  template <typename E>
  requires std::is_enum_v<E>
  bool operator()(const E& e) {
    auto raw = static_cast<uint8_t>(e);
    if (raw > WireEnum<E>::kMax) return false;
    _w.WriteU8(raw);
    return true;
  }

  template <typename T>
  bool operator()(const std::vector<T>& list) {
    // The count goes first, since the reader sizes its list from it before reading any item.
    if (!_w.WriteCount(list.size())) return false;
    for (const T& item : list) {
      if (!(*this)(item)) return false;
    }
    return true;
  }

  // Asks for Fields on a const T, because the writer only ever sees const structs; Self is then
  // deduced as const.
  template <typename T>
  requires HasFields<const T, FieldWriter>
  bool operator()(const T& s) { return T::Fields(s, *this); }

 private:
  WireWriter& _w;
};

// Reads the fields a message lists, in order, strictly.
class FieldReader {
 public:
  explicit FieldReader(WireReader& r) : _r(r) {}

  bool operator()(int32_t& v) { return _r.ReadI32(v); }
  bool operator()(uint8_t& v) { return _r.ReadU8(v); }
  bool operator()(float& v) { return _r.ReadFloat(v); }
  bool operator()(std::string& v) { return _r.ReadString(v); }
  bool operator()(engine::Vector3& v) { return _r.ReadFloat(v.x) && _r.ReadFloat(v.y) && _r.ReadFloat(v.z); }
  bool operator()(engine::Quaternion& q) {
    return _r.ReadFloat(q.x) && _r.ReadFloat(q.y) && _r.ReadFloat(q.z) && _r.ReadFloat(q.w);
  }
  bool operator()(ValueArray& v) { return ValueCodec::ReadArray(_r, v); }
  bool operator()(Properties& v) { return ValueCodec::ReadProperties(_r, v); }

  // The range check comes before the cast, so `e` keeps its old value when the byte is out of
  // range.
  template <typename E>
  requires std::is_enum_v<E>
  bool operator()(E& e) {
    uint8_t raw = 0;
    if (!_r.ReadU8(raw) || raw > WireEnum<E>::kMax) return false;
    e = static_cast<E>(raw);
    return true;
  }

  template <typename T>
  bool operator()(std::vector<T>& list) {
    size_t count = 0;
    if (!_r.ReadCount(count)) return false;
    // Read in place, keeping what `list` and its items hold: a failed read leaves it half-read.
    list.resize(count);
    for (T& item : list) {
      if (!(*this)(item)) return false;
    }
    return true;
  }

  template <typename T>
  requires HasFields<T, FieldReader>
  bool operator()(T& s) { return T::Fields(s, *this); }

 private:
  WireReader& _r;
};

}  // namespace platform::room::protocol
