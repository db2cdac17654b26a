#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// Standard Base64 (RFC 4648: "+" and "/", "=" padding, no line breaks).
struct Base64 {
  static std::string Encode(std::string_view bytes);
  // Strict: the length is a multiple of 4, only alphabet characters, "=" only as the last one or two,
  // unused bits of the last group zero, no whitespace. Anything else is nullopt.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace platform::crypto
