/*
 * Makes hex tokens from random bytes and checks the form of such texts. Make encodes its buffer
 * with Hex, whose lower-case digits are the only ones IsHex accepts.
 */
#include "tools/devserver/RandomToken.h"

#include <openssl/rand.h>

#include <vector>

namespace devserver {

std::string RandomToken::Make(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // RAND_bytes reports success only as 1; callers must treat the empty text as a failure.
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) return {};
  return Hex(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

std::string RandomToken::Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    // A negative char would give a negative index below; 0xA7 becomes "a7".
    const auto value = static_cast<unsigned char>(byte);
    text += kDigits[value >> 4];
    text += kDigits[value & 0x0F];
  }
  return text;
}

bool RandomToken::IsHex(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace devserver
