/*
 * Holds the records' date reader and their closing step.
 */
#include "game/data/WebProtocolModel.h"

bool WebProtocolModel::ReadDateTime(JsonReader& reader, std::string_view key, DateTime& out) {
  const Json* object = nullptr;
  if (!reader.ReadObject(key, object)) return false;
  JsonReader inner(*object);
  std::string text;
  if (!inner.ReadString("Time", text)) {
    // The failure is passed to the outer reader, since Finish sees only that one; the path reads
    // like "target_at.Time".
    reader.Fail(std::string(key) + ".Time");
    return false;
  }
  const std::optional<DateTime> parsed = DateTime::Parse(text);
  if (!parsed) {
    reader.Fail(std::string(key) + ".Time");
    return false;
  }
  out = *parsed;
  return true;
}

// Copies the reader's state once, so it must follow the record's last read.
void WebProtocolModel::Finish(const JsonReader& reader) {
  _valid = reader.Ok();
  _parseError = reader.FirstError();
}
