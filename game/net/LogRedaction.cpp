/*
 * Turns a message body into log text. Masking recurses through a copy, so the body that is sent or
 * read stays unchanged.
 */
#include "game/net/LogRedaction.h"

#include <algorithm>

#include "platform/json/JsonText.h"

using platform::json::Json;
using platform::json::JsonText;

std::string LogRedaction::ForLog(const Json& body, std::string_view text, bool wholeBody) {
  if (!wholeBody) return Size(text.size());
  Json copy = body;
  Redact(copy);
  return JsonText::Dump(copy);
}

std::string LogRedaction::ForLog(std::string_view text, bool wholeBody) {
  if (!wholeBody) return Size(text.size());
  // An empty text gives an empty string here, whereas the size-only mode above gives "0 bytes".
  return text.empty() ? std::string() : "(not JSON, " + Size(text.size()) + ")";
}

void LogRedaction::Redact(Json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (std::find(kCredentialKeys.begin(), kCredentialKeys.end(), key) != kCredentialKeys.end()) {
        // Replaces the member whatever its type, so an object under a credential key is not
        // descended into.
        member = "***";
      } else {
        Redact(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) Redact(element);
  }
}

std::string LogRedaction::Size(size_t bytes) {
  return std::to_string(bytes) + " bytes";
}
