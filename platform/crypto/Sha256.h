#pragma once

#include <string>
#include <string_view>

namespace platform::crypto {

// SHA-256 through OpenSSL, for one-way identifiers (never for passwords).
struct Sha256 {
  // 64 lower-case hex digits; empty only if OpenSSL fails.
  static std::string Hex(std::string_view bytes);
};

}  // namespace platform::crypto
