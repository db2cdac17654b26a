/*
 * Compares the SHA-256 hex digests of an empty and a three-byte input with published answers,
 * which also fixes lowercase output.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Sha256.h"

namespace {

TEST(Sha256Test, MatchesTheStandardVectors) {
  using platform::crypto::Sha256;
  EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
