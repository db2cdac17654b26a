/*
 * Encrypts and decrypts whole strings in memory through OpenSSL's EVP interface. Both public
 * methods check the key and IV lengths, then share Run, which works in either direction; Base64 is
 * applied after it when encrypting and undone before it when decrypting. Run reports failure as
 * nullopt, which the public methods turn into an empty text.
 */
#include "platform/crypto/AesCbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "platform/crypto/Base64.h"

namespace platform::crypto {
namespace {

constexpr size_t kBlockSize = 16;
constexpr size_t kUpdateChunk = 1 << 20;  // EVP_CipherUpdate takes int lengths

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Must pass before Run: OpenSSL gets bare pointers there and reads 32 and 16 bytes whatever the
// real lengths are.
bool KeyAndIvFit(std::string_view key, std::string_view iv) {
  if (key.size() == AesCbc::kKeySize && iv.size() == AesCbc::kIvSize) return true;
  // Only the lengths: the values are secrets.
  engine::Log::Error("crypto", "AES-256-CBC needs a 32-byte key and a 16-byte IV, got " +
                                   std::to_string(key.size()) + " and " + std::to_string(iv.size()));
  return false;
}

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key,
                               std::string_view iv) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                        reinterpret_cast<const unsigned char*>(key.data()),
                        reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Room for the input plus one block, since padding adds 1 to 16 bytes: 20 bytes encrypt to 32 in
  // a buffer of 36, and 16 also encrypt to 32.
  std::string output(input.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  size_t written = 0;
  for (size_t offset = 0; offset < input.size(); offset += kUpdateChunk) {
    const size_t length = std::min(kUpdateChunk, input.size() - offset);
    int produced = 0;
    if (EVP_CipherUpdate(context.get(), out + written, &produced,
                         reinterpret_cast<const unsigned char*>(input.data() + offset),
                         static_cast<int>(length)) != 1) {
      return std::nullopt;
    }
    // Advance by what came out, not by what went in: the cipher can hold back a block until a
    // later call.
    written += static_cast<size_t>(produced);
  }
  int produced = 0;
  // Writes the final padded block when encrypting; when decrypting it checks and strips the
  // padding, so bad padding fails here.
  if (EVP_CipherFinal_ex(context.get(), out + written, &produced) != 1) return std::nullopt;
  output.resize(written + static_cast<size_t>(produced));
  return output;
}

}  // namespace

std::string AesCbc::EncryptToBase64(std::string_view plain, std::string_view key, std::string_view iv) {
  if (!KeyAndIvFit(key, iv)) return {};
  const std::optional<std::string> cipher = Run(true, plain, key, iv);
  return cipher ? Base64::Encode(*cipher) : std::string();
}

std::string AesCbc::DecryptFromBase64(std::string_view base64, std::string_view key, std::string_view iv) {
  if (!KeyAndIvFit(key, iv)) return {};
  const std::optional<std::string> cipher = Base64::Decode(base64);
  // Padding turns even an empty plain text into one 16-byte block, so empty or partial-block input
  // cannot be a valid cipher text.
  if (!cipher || cipher->empty() || cipher->size() % kBlockSize != 0) return {};
  return Run(false, *cipher, key, iv).value_or(std::string());
}

}  // namespace platform::crypto
