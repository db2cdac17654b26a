#pragma once

#include <string>
#include <string_view>

namespace bench {

// The body cipher done with bare OpenSSL EVP calls: the baseline the client's AesCbc path is
// measured against. Key and IV must be 32 and 16 bytes.
struct EvpBaseline {
  // Encrypts into raw bytes, then EVP_EncodeBlock.
  static std::string EncryptToBase64(const std::string& plain, std::string_view key, std::string_view iv);
  // EVP_DecodeBlock, then decrypts.
  static std::string DecryptFromBase64(const std::string& text, std::string_view key, std::string_view iv);
};

}  // namespace bench
