/*
 * Encrypts text with AES-256-CBC into base64 and back by calling OpenSSL's EVP functions directly.
 * Both directions size their buffer for the worst case, let OpenSSL write into it, and then trim
 * it to the length reported. Each call makes its own cipher context, so nothing is shared between
 * calls.
 */
#include "bench/common/EvpBaseline.h"

#include <openssl/evp.h>

#include <memory>

namespace bench {
namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

// OpenSSL reads 32 bytes of key and 16 of iv whatever the views' lengths, so the caller must
// supply at least that many.
std::string EvpBaseline::EncryptToBase64(const std::string& plain, std::string_view key,
                                         std::string_view iv) {
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv));
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 16 also
  // become 32.
  std::string cipher(plain.size() + 16, '\0');
  int length = 0, last = 0;
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  EVP_EncryptUpdate(context.get(), out, &length, Bytes(plain), static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(context.get(), out + length, &last);
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a NUL:
  // 32 bytes need 44 + 1. The returned count leaves the NUL out, so the resize drops it.
  std::string text((length + last + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out, length + last);
  text.resize(static_cast<size_t>(written));
  return text;
}

std::string EvpBaseline::DecryptFromBase64(const std::string& text, std::string_view key,
                                           std::string_view iv) {
  std::string cipher(text.size() / 4 * 3, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(cipher.data());
  int length = EVP_DecodeBlock(bytes, Bytes(text), static_cast<int>(text.size()));
  // EVP_DecodeBlock counts each "=" as a zero byte. For 44 characters ending in one "=" it reports
  // 33, and taking off 1 restores the 32 bytes of cipher text.
  length -= static_cast<int>(text.size() - text.find_last_not_of('=') - 1);
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv));
  std::string plain(static_cast<size_t>(length) + 16, '\0');
  int produced = 0, last = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  EVP_DecryptUpdate(context.get(), out, &produced, bytes, length);
  // DecryptUpdate holds back the last block because it may contain padding, and this call strips
  // that and writes the rest: 32 bytes give 16 and then, for a 20-byte text, 4.
  EVP_DecryptFinal_ex(context.get(), out + produced, &last);
  plain.resize(static_cast<size_t>(produced + last));
  return plain;
}

}  // namespace bench
