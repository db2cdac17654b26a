// The body cipher on reply-sized JSON (about 4 KB, a user-state reply; about 64 KB, the configuration
// reply): AesCbc with its Base64 step, next to bare OpenSSL EVP calls doing the same work.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/common/EvpBaseline.h"
#include "platform/crypto/AesCbc.h"

namespace {

using bench::EvpBaseline;
using platform::crypto::AesCbc;

// EvpBaseline needs exactly 32 key bytes and 16 IV bytes, and these literals have those lengths,
// so any edit must keep them.
constexpr std::string_view kKey = "bench-key-0123456789abcdef-vorra";
constexpr std::string_view kIv = "bench-iv-0123456";

// A JSON text of about `size` bytes shaped like a configuration table.
std::string JsonOfSize(size_t size) {
  std::string text = "{\"code\":0,\"message\":\"\",\"data\":{\"config_tank\":[";
  // The size is tested before a row is added, so the result runs past it by at most one row and
  // the closing brackets. For 4096 the head and 53 rows come to 4126 bytes, and the closing three
  // characters make it 4129.
  for (int row = 0; text.size() < size; ++row) {
    if (row > 0) text += ",";
    text += "{\"tank_idx\":" + std::to_string(row % 7 + 1) +
            ",\"name\":\"tank\",\"hp\":1200,\"move_speed\":5.5,\"attack_range\":12.25}";
  }
  return text + "]}}";
}

void BM_AesCbcEncrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AesCbc::EncryptToBase64(plain, kKey, kIv));
  // Throughput is counted in JSON bytes, not in the longer Base64 text, in all four benchmarks, so
  // their rates can be compared directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_AesCbcDecrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  // Encrypted once before the loop, so that only decryption is timed.
  const std::string text = AesCbc::EncryptToBase64(plain, kKey, kIv);
  for (auto _ : state) benchmark::DoNotOptimize(AesCbc::DecryptFromBase64(text, kKey, kIv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_EvpEncrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EvpBaseline::EncryptToBase64(plain, kKey, kIv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_EvpDecrypt(benchmark::State& state) {
  const std::string plain = JsonOfSize(static_cast<size_t>(state.range(0)));
  const std::string text = EvpBaseline::EncryptToBase64(plain, kKey, kIv);
  // Checked once, untimed: the baseline must get its own plaintext back and both paths must
  // produce the same text. Otherwise the timings would compare different work, so the benchmark is
  // skipped with an error.
  if (EvpBaseline::DecryptFromBase64(text, kKey, kIv) != plain ||
      AesCbc::EncryptToBase64(plain, kKey, kIv) != text) {
    state.SkipWithError("baseline and AesCbc disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvpBaseline::DecryptFromBase64(text, kKey, kIv));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

// Each AesCbc benchmark is registered beside its EVP counterpart with the same two sizes, which
// puts the figures to compare next to each other in the output.
BENCHMARK(BM_AesCbcEncrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_EvpEncrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_AesCbcDecrypt)->Arg(4 * 1024)->Arg(64 * 1024);
BENCHMARK(BM_EvpDecrypt)->Arg(4 * 1024)->Arg(64 * 1024);

}  // namespace

BENCHMARK_MAIN();
