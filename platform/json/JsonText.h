#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform::json {

// Text to JSON and back without exceptions: for bytes from the network and for outgoing bodies.
struct JsonText {
  // Containers nested deeper than this are refused while parsing (copy and dump recurse per level).
  static constexpr int kDefaultMaxDepth = 64;

  // nullopt for invalid JSON (bad syntax, invalid UTF-8, trailing text, numbers out of range) and for
  // nesting deeper than `maxDepth` containers. Integer literals stay exact 64-bit integers.
  static std::optional<Json> Parse(std::string_view text, int maxDepth = kDefaultMaxDepth);
  // Compact text (no spaces), UTF-8 written raw; invalid UTF-8 in a string becomes U+FFFD.
  static std::string Dump(const Json& value);
};

}  // namespace platform::json
