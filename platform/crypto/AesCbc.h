#pragma once

#include <string>
#include <string_view>

namespace platform::crypto {

// AES-256-CBC with PKCS#7 padding, the cipher text carried as standard Base64.
// The key and IV are raw bytes (the UTF-8 bytes of the setting texts): exactly 32 and 16 bytes.
struct AesCbc {
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kIvSize = 16;

  // The empty text (and an error line) when the key or IV has the wrong length.
  static std::string EncryptToBase64(std::string_view plain, std::string_view key, std::string_view iv);
  // The empty text on any failure (wrong key or IV length, bad Base64, not a whole number of
  // blocks, bad padding); the failures are not told apart. Never throws.
  static std::string DecryptFromBase64(std::string_view base64, std::string_view key, std::string_view iv);
};

}  // namespace platform::crypto
