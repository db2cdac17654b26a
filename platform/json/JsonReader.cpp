/*
 * Turns members of a JSON object into typed values, with one sticky failure shared by all reads. A
 * read looks its key up through Find, checks or converts the value, and reports trouble to Fail.
 * Scalars go through ReadWith and a JsonValue conversion; lists go through ReadList, which builds
 * on the array reads. Since Find refuses once a failure is recorded, a caller can chain reads and
 * check Ok once at the end.
 */
#include "platform/json/JsonReader.h"

#include "platform/json/JsonValue.h"

namespace platform::json {

JsonReader::JsonReader(const Json& object) : _object(object) {
  // From here on Find stops at _ok, so a value that is not an object is never searched.
  if (!object.is_object()) Fail("(not an object)");
}

void JsonReader::Fail(std::string_view what) {
  if (!_ok) return;
  _ok = false;
  // An empty key gets a text of its own, so FirstError is never empty because of it.
  _firstError = what.empty() ? std::string_view("(empty key)") : what;
}

const Json* JsonReader::Find(std::string_view key) {
  if (!_ok) return nullptr;
  const auto member = _object.find(key);
  if (member == _object.end()) {
    Fail(key);
    return nullptr;
  }
  // Points into the document itself, so it is good only while the document lives and the member
  // stays in place.
  return &*member;
}

// The conversions write their output only on success, so a failed read leaves the caller's value
// as it was.
template <typename T>
bool JsonReader::ReadWith(std::string_view key, T& out, bool (*convert)(const Json&, T&)) {
  const Json* value = Find(key);
  if (value == nullptr) return false;
  if (!convert(*value, out)) {
    Fail(key);
    return false;
  }
  return true;
}

bool JsonReader::ReadInt(std::string_view key, int32_t& out) {
  return ReadWith(key, out, &JsonValue::ToInt);
}
bool JsonReader::ReadInt64(std::string_view key, int64_t& out) {
  return ReadWith(key, out, &JsonValue::ToInt64);
}
bool JsonReader::ReadFloat(std::string_view key, float& out) {
  return ReadWith(key, out, &JsonValue::ToFloat);
}
bool JsonReader::ReadDouble(std::string_view key, double& out) {
  return ReadWith(key, out, &JsonValue::ToDouble);
}
bool JsonReader::ReadBool(std::string_view key, bool& out) {
  return ReadWith(key, out, &JsonValue::ToBool);
}
bool JsonReader::ReadString(std::string_view key, std::string& out) {
  return ReadWith(key, out, &JsonValue::ToString);
}

bool JsonReader::ReadObject(std::string_view key, const Json*& out) {
  const Json* value = Find(key);
  if (value == nullptr) return false;
  if (!value->is_object()) {
    Fail(key);
    return false;
  }
  out = value;
  return true;
}

bool JsonReader::ReadArray(std::string_view key, const Json*& out) {
  const Json* value = Find(key);
  if (value == nullptr) return false;
  if (!value->is_array()) {
    Fail(key);
    return false;
  }
  out = value;
  return true;
}

bool JsonReader::ReadNullableArray(std::string_view key, const Json*& out) {
  const Json* value = Find(key);
  if (value == nullptr) return false;
  // Only a null value is accepted here; an absent key has already failed in Find.
  if (value->is_null()) {
    out = nullptr;
    return true;
  }
  if (!value->is_array()) {
    Fail(key);
    return false;
  }
  out = value;
  return true;
}

bool JsonReader::ReadList(std::string_view key, bool nullAllowed, const ElementReader& element) {
  const Json* list = nullptr;
  if (!(nullAllowed ? ReadNullableArray(key, list) : ReadArray(key, list))) return false;
  // A null list counts as a successful read for which the element callback never runs.
  if (list == nullptr) return true;
  for (size_t index = 0; index < list->size(); ++index) {
    const Json& item = (*list)[index];
    if (!item.is_object() || !element(item)) {
      // If the third element of "items" is refused, this records "items[2]", unless the callback
      // already failed this same reader, whose text then stays. Elements accepted earlier are not
      // undone.
      Fail(std::string(key) + "[" + std::to_string(index) + "]");
      return false;
    }
  }
  return true;
}

bool JsonReader::ReadObjectList(std::string_view key, const ElementReader& element) {
  return ReadList(key, false, element);
}

bool JsonReader::ReadNullableObjectList(std::string_view key, const ElementReader& element) {
  return ReadList(key, true, element);
}

}  // namespace platform::json
