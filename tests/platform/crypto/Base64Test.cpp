#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace platform::crypto {
namespace {

struct KnownPair {
  std::string bytes;
  std::string text;
};

// RFC 4648 section 10, plus bytes that use "+" and "/".
const KnownPair kKnownPairs[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff", "+/8="},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64, EncodesAndDecodesKnownPairs) {
  for (const auto& pair : kKnownPairs) {
    EXPECT_EQ(Base64::Encode(pair.bytes), pair.text);
    EXPECT_EQ(Base64::Decode(pair.text), pair.bytes) << pair.text;
  }
}

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(Base64, LongInputHasNoLineBreaksAndRoundTripsAcrossChunks) {
  // Longer than one internal chunk of each direction, and not a multiple of 3.
  const std::string bytes = RandomBytes(3 * 64 * 1024 * 2 + 5, 7);
  const std::string text = Base64::Encode(bytes);
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64, DecodeDropsTheBytesThatStandForPadding) {
  // EVP_DecodeBlock alone reports 3 bytes for "Zg==".
  EXPECT_EQ(Base64::Decode("Zg==")->size(), 1u);
  EXPECT_EQ(Base64::Decode("Zm8=")->size(), 2u);
}

TEST(Base64, DecodeRejectsAnythingNotStrict) {
  const std::string rejected[] = {
      "Zg",        // length not a multiple of 4
      "Zg=",       // same
      "Z===",      // three padding characters
      "====",      // padding only
      "Zg==Zg==",  // padding in the middle
      "Zm=v",      // padding before data
      "Zm9v\n",    // line break
      "Zm9v\r\nZm9v",
      " Zm9v",  // whitespace EVP_DecodeBlock would skip
      "Zm9v ",
      "Zm9-",  // URL-safe alphabet
      "Zm9_",
      "Zh==",  // non-zero bits after the last byte
      "Zm9=",         std::string("Zg\0=", 4), "Zm9v\xc3\xa9",
      "%2B8=",  // still URL-encoded
  };
  for (const auto& text : rejected) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

}  // namespace
}  // namespace platform::crypto
