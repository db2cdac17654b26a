/*
 * Hashes the input in one OpenSSL call, then spells the digest as text.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

namespace platform::crypto {

std::string Sha256::Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: byte 0x0A gives "0a", so each byte keeps two digits.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace platform::crypto
