#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DateTime.h"
#include "platform/json/Json.h"
#include "platform/json/JsonReader.h"

// Base of every record built from a server JSON object. A record reads its keys in the order of its
// table; every key is required, and the first one that is absent, null or of another kind makes the
// record invalid, which fails whatever holds it (the element's list, the enclosing record, the reply).
class WebProtocolModel {
 public:
  using Json = platform::json::Json;
  using JsonReader = platform::json::JsonReader;

  // The object the record was built from, kept whole; none for a record built in code.
  std::optional<Json> rawData;

  bool IsValid() const { return _valid; }
  // Path of the first bad key ("destroy_tank_idxes[1].count"); empty while valid.
  const std::string& ParseError() const { return _parseError; }

  // The object at `key` as a Record. A bad record fails `reader` at "key.innerKey".
  template <typename Record>
  static bool ReadRecord(JsonReader& reader, std::string_view key, std::optional<Record>& out) {
    const Json* object = nullptr;
    if (!reader.ReadObject(key, object)) return false;
    Record record(*object);
    if (!record.IsValid()) {
      reader.Fail(std::string(key) + "." + record.ParseError());
      return false;
    }
    out.emplace(std::move(record));
    return true;
  }

  // One Record per element of the array at `key`, appended in order; every element must be an object.
  template <typename Record>
  static bool ReadRecordList(JsonReader& reader, std::string_view key, std::vector<Record>& out) {
    return ReadList(reader, key, false, out);
  }
  // As ReadRecordList; JSON null leaves the list as it is (an absent key still fails).
  template <typename Record>
  static bool ReadNullableRecordList(JsonReader& reader, std::string_view key, std::vector<Record>& out) {
    return ReadList(reader, key, true, out);
  }

  // An object whose member "Time" is a text that DateTime::Parse accepts; other members are ignored.
  static bool ReadDateTime(JsonReader& reader, std::string_view key, DateTime& out);

 protected:
  WebProtocolModel() = default;
  explicit WebProtocolModel(const Json& object) : rawData(object) {}

  // Takes the outcome of the record's reads.
  void Finish(const JsonReader& reader);

 private:
  template <typename Record>
  static bool ReadList(JsonReader& reader, std::string_view key, bool nullAllowed, std::vector<Record>& out) {
    size_t index = 0;
    const auto element = [&](const Json& item) {
      Record record(item);
      if (!record.IsValid()) {
        reader.Fail(std::string(key) + "[" + std::to_string(index) + "]." + record.ParseError());
        return false;
      }
      out.push_back(std::move(record));
      ++index;
      return true;
    };
    return nullAllowed ? reader.ReadNullableObjectList(key, element) : reader.ReadObjectList(key, element);
  }

  bool _valid = true;
  std::string _parseError;
};
