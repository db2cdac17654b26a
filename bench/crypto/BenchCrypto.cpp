// The body cipher on reply-sized JSON (about 4 KB, a user-state reply; about 64 KB, the configuration
// reply): AesCbc with its Base64 step, next to bare OpenSSL EVP calls doing the same work.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "platform/crypto/AesCbc.h"

namespace {

using platform::crypto::AesCbc;

constexpr std::string_view kKey = "bench-key-0123456789abcdef-vorra";
constexpr std::string_view kIv = "bench-iv-0123456";

// A JSON text of about `size` bytes shaped like a configuration table.
std::string JsonOfSize(size_t size) {
  std::string text = "{\"code\":0,\"message\":\"\",\"data\":{\"config_tank\":[";
  for (int row = 0; text.size() < size; ++row) {
    if (row > 0) text += ",";
    text += "{\"tank_idx\":" + std::to_string(row % 7 + 1) +
            ",\"name\":\"tank\",\"hp\":1200,\"move_speed\":5.5,\"attack_range\":12.25}";
  }
  return text + "]}}";
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Bare EVP: encrypt into raw bytes, then EVP_EncodeBlock.
std::string EvpEncryptToBase64(const std::string& plain) {
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                     reinterpret_cast<const unsigned char*>(kKey.data()),
                     reinterpret_cast<const unsigned char*>(kIv.data()));
  std::string cipher(plain.size() + 16, '\0');
  int length = 0, last = 0;
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  EVP_EncryptUpdate(context.get(), out, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                    static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(context.get(), out + length, &last);
  std::string text((length + last + 2) / 3 * 4 + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out, length + last);
  text.resize(static_cast<size_t>(written));
  return text;
}

// Bare EVP: EVP_DecodeBlock, then decrypt.
std::string EvpDecryptFromBase64(const std::string& text) {
  std::string cipher(text.size() / 4 * 3, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(cipher.data());
  int length = EVP_DecodeBlock(bytes, reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  length -= static_cast<int>(text.size() - text.find_last_not_of('=') - 1);
  Context context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                     reinterpret_cast<const unsigned char*>(kKey.data()),
                     reinterpret_cast<const unsigned char*>(kIv.data()));
  std::string plain(static_cast<size_t>(length) + 16, '\0');
  int produced = 0, last = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  EVP_DecryptUpdate(context.get(), out, &produced, bytes, length);
  EVP_DecryptFinal_ex(context.get(), out + produced, &last);
  plain.resize(static_cast<size_t>(produced + last));
  return plain;
}

void BM_AesCbcEncrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AesCbc::EncryptToBase64(plain, kKey, kIv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_AesCbcDecrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  const std::string text = AesCbc::EncryptToBase64(plain, kKey, kIv);
  for (auto _ : state) benchmark::DoNotOptimize(AesCbc::DecryptFromBase64(text, kKey, kIv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_EvpEncrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EvpEncryptToBase64(plain));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_EvpDecrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  const std::string text = EvpEncryptToBase64(plain);
  if (EvpDecryptFromBase64(text) != plain || AesCbc::EncryptToBase64(plain, kKey, kIv) != text) {
    state.SkipWithError("baseline and AesCbc disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvpDecryptFromBase64(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

BENCHMARK(BM_AesCbcEncrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_EvpEncrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_AesCbcDecrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_EvpDecrypt)->Arg(4 * 1024)->Arg(64 * 1024);

}  // namespace

BENCHMARK_MAIN();
