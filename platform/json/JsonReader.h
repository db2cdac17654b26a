#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform::json {

// Reads required members of one JSON object into typed fields, for building records from server
// replies. Every key is required: an absent key, a JSON null (except where a read allows it) or a
// value of another kind fails the read. The first failure is kept; every later read then returns
// false without touching its output, so a record stops at its first bad key.
//
//   JsonReader reader(object);
//   reader.ReadInt("tank_idx", tankIdx);
//   reader.ReadNullableObjectList("destroy_tank_idxes", [&](const Json& e) { return Add(e); });
//   if (!reader.Ok()) Log::Warning("bad reply at " + reader.FirstError());
class JsonReader {
 public:
  using ElementReader = std::function<bool(const Json& element)>;

  // The object must outlive the reader. Anything but an object fails at once.
  explicit JsonReader(const Json& object);

  bool ReadInt(std::string_view key, int32_t& out);
  bool ReadInt64(std::string_view key, int64_t& out);
  bool ReadFloat(std::string_view key, float& out);
  bool ReadDouble(std::string_view key, double& out);
  bool ReadBool(std::string_view key, bool& out);
  bool ReadString(std::string_view key, std::string& out);

  // `out` points at the member inside the object read.
  bool ReadObject(std::string_view key, const Json*& out);
  bool ReadArray(std::string_view key, const Json*& out);
  // As ReadArray, and JSON null is accepted too: `out` is then nullptr.
  bool ReadNullableArray(std::string_view key, const Json*& out);

  // An array whose elements must all be objects; `element` runs for each in order and returns false
  // to fail the read (at "key[index]").
  bool ReadObjectList(std::string_view key, const ElementReader& element);
  // As ReadObjectList; JSON null reads as an empty list.
  bool ReadNullableObjectList(std::string_view key, const ElementReader& element);

  // Fails the read at `what` (a key or a short description) unless it failed already; for checks
  // the caller makes itself (a fourth element, a text that does not parse).
  void Fail(std::string_view what);

  bool Ok() const { return _ok; }
  // The key of the first failure (or "key[index]" inside a list, "(empty key)" for ""); empty
  // while Ok().
  const std::string& FirstError() const { return _firstError; }

 private:
  // The member, or nullptr after failing at `key` (absent, or already failed).
  const Json* Find(std::string_view key);
  template <typename T>
  bool ReadWith(std::string_view key, T& out, bool (*convert)(const Json&, T&));
  bool ReadList(std::string_view key, bool nullAllowed, const ElementReader& element);

  const Json& _object;
  bool _ok = true;
  std::string _firstError;
};

}  // namespace platform::json
