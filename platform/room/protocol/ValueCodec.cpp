/*
 * Encodes values, arrays and property maps to bytes and decodes them again. The public calls enter
 * private overloads with a flag that permits arrays; the elements of an array value are handled
 * with the flag cleared, which bounds the recursion. Work stops at the first failure, and bytes
 * already appended or consumed by then stay so.
 */
#include "platform/room/protocol/ValueCodec.h"

namespace platform::room::protocol {
namespace {

bool WriteVector(WireWriter& w, const engine::Vector3& v) {
  return w.WriteFloat(v.x) && w.WriteFloat(v.y) && w.WriteFloat(v.z);
}

bool WriteQuaternion(WireWriter& w, const engine::Quaternion& q) {
  return w.WriteFloat(q.x) && w.WriteFloat(q.y) && w.WriteFloat(q.z) && w.WriteFloat(q.w);
}

// Reads what follows the kind byte. The value is assigned only after its payload has been read and
// checked, so a failure here leaves it unchanged.
bool ReadPayload(WireReader& r, ValueKind kind, Value& value) {
  switch (kind) {
    case ValueKind::None:
      value = Value();
      return true;
    case ValueKind::Int: {
      int32_t v = 0;
      if (!r.ReadI32(v)) return false;
      value = Value(v);
      return true;
    }
    case ValueKind::Byte: {
      uint8_t v = 0;
      if (!r.ReadU8(v)) return false;
      value = Value(v);
      return true;
    }
    case ValueKind::Bool: {
      uint8_t v = 0;
      // A byte such as 2 must be refused, since the comparison below would quietly turn it into
      // false.
      if (!r.ReadU8(v) || v > 1) return false;
      value = Value(v == 1);
      return true;
    }
    case ValueKind::Float: {
      float v = 0;
      if (!r.ReadFloat(v)) return false;
      value = Value(v);
      return true;
    }
    case ValueKind::String: {
      std::string v;
      if (!r.ReadString(v)) return false;
      value = Value(std::move(v));
      return true;
    }
    case ValueKind::Vector: {
      engine::Vector3 v;
      if (!r.ReadFloat(v.x) || !r.ReadFloat(v.y) || !r.ReadFloat(v.z)) return false;
      value = Value(v);
      return true;
    }
    case ValueKind::Quaternion: {
      engine::Quaternion q;
      if (!r.ReadFloat(q.x) || !r.ReadFloat(q.y) || !r.ReadFloat(q.z) || !r.ReadFloat(q.w)) return false;
      value = Value(q);
      return true;
    }
    case ValueKind::Player: {
      int32_t actor = 0;
      // Zero, the default of PlayerRef, and negative numbers name no player; Write refuses them
      // too.
      if (!r.ReadI32(actor) || actor < 1) return false;
      value = Value(PlayerRef{actor});
      return true;
    }
    case ValueKind::Array:
      return false;  // handled by the caller
  }
  return false;
}

}  // namespace

bool ValueCodec::Write(WireWriter& w, const Value& value) {
  return Write(w, value, true);
}
bool ValueCodec::Read(WireReader& r, Value& value) {
  return Read(r, value, true);
}
bool ValueCodec::WriteArray(WireWriter& w, const ValueArray& values) {
  // The list itself does not count as an array value, so its elements may be arrays: {1, {2, 3}}
  // is written, while {1, {2, {3}}} fails at the innermost array.
  return WriteElements(w, values, true);
}
bool ValueCodec::ReadArray(WireReader& r, ValueArray& values) {
  return ReadElements(r, values, true);
}

bool ValueCodec::Write(WireWriter& w, const Value& value, bool arrayAllowed) {
  ValueKind kind = value.Kind();
  if (kind == ValueKind::Array && !arrayAllowed) return false;
  // The kind goes out before the payload is checked, so a refused float, string or player leaves
  // this byte behind in the output. A nested array is refused before it adds a byte.
  w.WriteU8(static_cast<uint8_t>(kind));
  switch (kind) {
    case ValueKind::None:
      return true;
    case ValueKind::Int:
      // Get cannot return null in these cases: Kind() is the variant's index, and each case asks
      // for the type at that index. Reordering either the enum or the variant alone would break
      // this.
      w.WriteI32(*value.Get<int32_t>());
      return true;
    case ValueKind::Byte:
      w.WriteU8(*value.Get<uint8_t>());
      return true;
    case ValueKind::Bool:
      w.WriteU8(*value.Get<bool>() ? 1 : 0);
      return true;
    case ValueKind::Float:
      return w.WriteFloat(*value.Get<float>());
    case ValueKind::String:
      return w.WriteString(*value.Get<std::string>());
    case ValueKind::Vector:
      return WriteVector(w, *value.Get<engine::Vector3>());
    case ValueKind::Quaternion:
      return WriteQuaternion(w, *value.Get<engine::Quaternion>());
    case ValueKind::Player: {
      int32_t actor = value.Get<PlayerRef>()->actorNumber;
      if (actor < 1) return false;
      w.WriteI32(actor);
      return true;
    }
    case ValueKind::Array:
      return WriteElements(w, *value.Get<ValueArray>(), false);
  }
  return false;
}

bool ValueCodec::Read(WireReader& r, Value& value, bool arrayAllowed) {
  uint8_t code = 0;
  // The range check comes before the cast, so a code of 10 or more never becomes a ValueKind.
  if (!r.ReadU8(code) || code > static_cast<uint8_t>(ValueKind::Array)) return false;
  auto kind = static_cast<ValueKind>(code);
  if (kind != ValueKind::Array) return ReadPayload(r, kind, value);
  if (!arrayAllowed) return false;
  // Elements are collected aside, so a failure part-way leaves the caller's value as it was.
  ValueArray elements;
  if (!ReadElements(r, elements, false)) return false;
  value = Value(std::move(elements));
  return true;
}

bool ValueCodec::WriteElements(WireWriter& w, const ValueArray& values, bool arraysAllowed) {
  if (!w.WriteCount(values.size())) return false;
  for (const Value& v : values) {
    if (!Write(w, v, arraysAllowed)) return false;
  }
  return true;
}

bool ValueCodec::ReadElements(WireReader& r, ValueArray& values, bool arraysAllowed) {
  size_t count = 0;
  if (!r.ReadCount(count)) return false;
  // ReadCount has already bounded the count, which limits what a short message can make this
  // allocate. Elements kept from an earlier read are overwritten one by one below.
  values.resize(count);
  for (Value& value : values) {
    if (!Read(r, value, arraysAllowed)) return false;
  }
  return true;
}

bool ValueCodec::WriteProperties(WireWriter& w, const Properties& properties) {
  if (!w.WriteCount(properties.size())) return false;
  // The map iterates its string keys in byte order without duplicates, which is the order
  // ReadProperties insists on.
  for (const auto& [key, value] : properties) {
    // None passes this check, so the removal of a key can be sent.
    if (key.empty() || !IsPropertyKind(value.Kind())) return false;
    if (!w.WriteString(key) || !Write(w, value, false)) return false;
  }
  return true;
}

bool ValueCodec::ReadProperties(WireReader& r, Properties& properties) {
  size_t count = 0;
  if (!r.ReadCount(count)) return false;
  // Filled aside and moved in at the end: a failure leaves the caller's map untouched, and success
  // replaces its content rather than merging into it.
  Properties read;
  for (size_t i = 0; i < count; ++i) {
    std::string key;
    Value value;
    if (!r.ReadString(key) || key.empty() || !Read(r, value, false)) return false;
    if (!IsPropertyKind(value.Kind())) return false;
    // Keys come sorted: a key not above the last one is a duplicate or out of order.
    if (!read.empty() && !(read.rbegin()->first < key)) return false;
    // The key is now known to be above all earlier ones, so the end hint spares a tree search.
    // Keys a, b get here; a second b does not, as b is not less than itself.
    read.emplace_hint(read.end(), std::move(key), std::move(value));
  }
  properties = std::move(read);
  return true;
}

}  // namespace platform::room::protocol
