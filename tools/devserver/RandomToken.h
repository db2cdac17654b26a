#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

// Unguessable tokens from the operating system's random source (OpenSSL's generator).
struct RandomToken {
  // `bytes` random bytes as lower-case hex (twice as many characters); empty if the source fails.
  static std::string Make(size_t bytes);
  static std::string Hex(std::string_view bytes);
  // True for a text of exactly `length` lower-case hex digits.
  static bool IsHex(std::string_view text, size_t length);
};

}  // namespace devserver
