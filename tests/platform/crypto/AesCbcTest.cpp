/*
 * Checks AES-256-CBC with PKCS#7 padding and Base64 text in both directions. Fixed answers from
 * the openssl command line and a NIST vector tie the output to other implementations, and round
 * trips then cover lengths around the block size and a text of over 1 MiB. The remaining tests pin
 * the failure contract: bad input, or a key or IV of the wrong length, gives an empty string.
 */
#include "platform/crypto/AesCbc.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/crypto/Base64.h"

namespace platform::crypto {
namespace {

// Test-only key and IV texts (their UTF-8 bytes are the key, as with the deployment settings).
constexpr std::string_view kKey = "test-key-0123456789abcdef-vorrak";
// 16 bytes, one AES block, while the key above is 32 bytes. The length test cuts or extends these
// texts by one byte.
constexpr std::string_view kIv = "test-iv-01234567";

// A plaintext and the Base64 of its ciphertext. The 16-byte entry encrypts to 32 bytes, or 44
// Base64 characters, because PKCS#7 adds a whole block when the text already fills its last one.
struct KnownAnswer {
  std::string plain;
  std::string cipher;
};

// Computed with: printf '%s' PLAIN | openssl enc -aes-256-cbc -K <hex of kKey> -iv <hex of kIv> -base64 -A
const KnownAnswer kKnownAnswers[] = {
    {"", "1H3kwFrVxsmhes13365Djw=="},
    {"request", "fWwnm0zcw6ZGdGN9pPlRYQ=="},
    {"exactly 16 bytes", "Hi8aX4Jy/rWkYo4/K3RQdrdzO0t+DgChXj9G5lYhQRU="},
    {"{\"code\":0,\"message\":\"\",\"data\":{\"nickname\":\"\xed\x83\xb1\xed\x81\xac "
     "\xec\xa0\x84\xec\x82\xac\",\"gold\":1200}}",
     "cWg7ivZp/a4vDq5gOVImCfO5STq126RR5FUGCqhNEhEbnWIz7PyWUsL3pxuXaOdN07+C6qm9mK2+4bh84sPF790cLkHheGZ2f9jG9"
     "gBA98M="},
};

TEST(AesCbc, MatchesOpensslCommandLine) {
  for (const auto& answer : kKnownAnswers) {
    // Each direction is compared with the fixed answer separately; a round trip alone would also
    // pass if both directions shared the same mistake.
    EXPECT_EQ(AesCbc::EncryptToBase64(answer.plain, kKey, kIv), answer.cipher) << answer.plain;
    EXPECT_EQ(AesCbc::DecryptFromBase64(answer.cipher, kKey, kIv), answer.plain) << answer.cipher;
  }
}

// Turns each pair of hex digits into one byte, so 64 digits give a 32-byte key. An odd last digit
// is ignored, and stoi throws on a pair that does not start with a hex digit.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

TEST(AesCbc, FirstBlockMatchesNistVector) {
  // NIST SP 800-38A F.2.5 (CBC-AES256.Encrypt), block 1; the padding block follows it.
  const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const auto cipher = Base64::Decode(AesCbc::EncryptToBase64(plain, key, iv));
  ASSERT_TRUE(cipher.has_value());
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(cipher->substr(0, 16), FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(AesCbc, RoundTripsEveryLengthAroundTheBlockSize) {
  // Characters of one, three and four bytes, so many of the lengths below end in the middle of a
  // character and the cipher has to treat the text as plain bytes.
  const std::string utf8 = "\xed\x83\xb1\xed\x81\xac \xeb\xb0\xb0\xed\x8b\x80 \xf0\x9f\x9a\x80 ";
  std::string text;
  for (size_t length = 0; length <= 80; ++length) {
    const std::string cipher = AesCbc::EncryptToBase64(text, kKey, kIv);
    // Padding adds 1 to 16 bytes: length 15 gives 16, while length 16 gives 32.
    EXPECT_EQ(Base64::Decode(cipher)->size(), (length / 16 + 1) * 16);
    EXPECT_EQ(AesCbc::DecryptFromBase64(cipher, kKey, kIv), text);
    // Appended after the checks, so the text holds exactly "length" bytes on each pass.
    text.push_back(utf8[length % utf8.size()]);
  }
}

TEST(AesCbc, RoundTripsTextLongerThanOneInternalChunk) {
  std::string text((1 << 20) + 7, 'x');
  // Varies the letters along the text, so that a lost, repeated or swapped chunk does not go
  // unnoticed among equal bytes.
  for (size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(AesCbc::DecryptFromBase64(AesCbc::EncryptToBase64(text, kKey, kIv), kKey, kIv), text);
}

// An encrypted empty text also decrypts to "", so the result alone does not tell a failure from a
// real empty message.
TEST(AesCbc, EveryDecryptFailureGivesTheEmptyText) {
  // Both are valid Base64, so they get past decoding and have to be refused for their length.
  const std::string fifteenBytes = Base64::Encode(std::string(15, 'a'));
  const std::string seventeenBytes = Base64::Encode(std::string(17, 'a'));
  struct Case {
    const char* what;
    std::string input;
  };
  const Case cases[] = {
      {"empty", ""},
      {"plain JSON", "{\"code\":0,\"message\":\"\",\"data\":null}"},
      {"not strict Base64", "fWwnm0zcw6ZGdGN9pPlRYQ"},
      {"Base64 with a line break", "fWwnm0zcw6ZGdGN9\npPlRYQ=="},
      {"less than a block", fifteenBytes},
      {"not a whole number of blocks", seventeenBytes},
      // One block made with openssl enc -nopad, so its last bytes are not PKCS#7 padding.
      {"last byte larger than a block", "Hi8aX4Jy/rWkYo4/K3RQdg=="},
      {"last byte zero", "wt1M2J2yGPrIgg4DDONZlg=="},
      {"padding bytes that differ", "8mfjCg5JRAgxfa7DmEU13g=="},
  };
  for (const auto& c : cases) EXPECT_EQ(AesCbc::DecryptFromBase64(c.input, kKey, kIv), "") << c.what;
}

TEST(AesCbc, WrongKeyOrIvLengthGivesTheEmptyTextAndAnErrorLine) {
  const std::string cipher = AesCbc::EncryptToBase64("request", kKey, kIv);
  const std::string longKey = std::string(kKey) + "0";
  const std::string hexDecodedIv = FromHex("0123456789abcdef");  // 8 bytes: the texts are never hex-decoded
  struct Case {
    std::string_view key;
    std::string_view iv;
  };
  const Case cases[] = {
      {kKey.substr(0, 31), kIv}, {longKey, kIv}, {kKey, kIv.substr(0, 15)}, {kKey, hexDecodedIv}, {"", ""}};
  for (const auto& c : cases) {
    // A new capture for each case, so the count of 2 below is one line from encrypting and one
    // from decrypting.
    engine::LogCapture log;
    EXPECT_EQ(AesCbc::EncryptToBase64("request", c.key, c.iv), "");
    EXPECT_EQ(AesCbc::DecryptFromBase64(cipher, c.key, c.iv), "");
    EXPECT_EQ(log.Count("32-byte key and a 16-byte IV"), 2);
    // The key itself never reaches the log.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(kKey.substr(0, 8)), std::string::npos);
  }
}

TEST(AesCbc, AnotherKeyDoesNotDecryptToTheOriginal) {
  const std::string cipher = AesCbc::EncryptToBase64("{\"uuid\":\"x\"}", kKey, kIv);
  const std::string otherKey = "test-key-0123456789abcdef-vorraK";
  // Only inequality is checked: a wrong key mostly breaks the padding and gives "", but its output
  // can by chance end in valid padding.
  EXPECT_NE(AesCbc::DecryptFromBase64(cipher, otherKey, kIv), "{\"uuid\":\"x\"}");
}

}  // namespace
}  // namespace platform::crypto
