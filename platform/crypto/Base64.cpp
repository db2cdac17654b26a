#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::crypto {
namespace {

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths: large inputs go through in chunks.
constexpr size_t kEncodeChunk = 3 * 64 * 1024;  // bytes, a multiple of 3
constexpr size_t kDecodeChunk = 4 * 64 * 1024;  // characters, a multiple of 4

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = int8_t(i);
  return table;
}

constexpr std::array<int8_t, 256> kDecodeTable = MakeDecodeTable();

int ValueOf(char c) {
  return kDecodeTable[static_cast<unsigned char>(c)];
}

bool AllInAlphabet(std::string_view data) {
  return std::all_of(data.begin(), data.end(), [](char c) { return ValueOf(c) >= 0; });
}

// Number of "=" at the end, or -1 when the text is not strict Base64.
int CheckStrict(std::string_view text) {
  if (text.size() % 4 != 0) return -1;
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::string_view data = text.substr(0, text.size() - padding);
  if (!AllInAlphabet(data)) return -1;
  // The bits after the last whole byte must be zero, so every byte string has exactly one text.
  if (padding == 1 && (ValueOf(data.back()) & 0x03) != 0) return -1;
  if (padding == 2 && (ValueOf(data.back()) & 0x0F) != 0) return -1;
  return static_cast<int>(padding);
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  // One byte more for the NUL that EVP_EncodeBlock writes after each chunk.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  size_t written = 0;
  for (size_t offset = 0; offset < bytes.size(); offset += kEncodeChunk) {
    const size_t length = std::min(kEncodeChunk, bytes.size() - offset);
    written += static_cast<size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(text.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + offset), static_cast<int>(length)));
  }
  text.resize(written);
  return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  const int padding = CheckStrict(text);
  if (padding < 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  size_t written = 0;
  for (size_t offset = 0; offset < text.size(); offset += kDecodeChunk) {
    const size_t length = std::min(kDecodeChunk, text.size() - offset);
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data() + written),
                                        reinterpret_cast<const unsigned char*>(text.data() + offset),
                                        static_cast<int>(length));
    if (decoded < 0) return std::nullopt;
    written += static_cast<size_t>(decoded);
  }
  // EVP_DecodeBlock counts the zero bytes that stand for "=" padding.
  bytes.resize(written - static_cast<size_t>(padding));
  return bytes;
}

}  // namespace platform::crypto
