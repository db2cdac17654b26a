/*
 * Checks what message bodies look like once prepared for the log, and that the encoder restores
 * its own text with the configured key and answers bad input with an empty string.
 */
#include <gtest/gtest.h>

#include "game/net/Encoder.h"
#include "game/net/LogRedaction.h"
#include "game/net/NetSettings.h"
#include "tests/game/net/NetTestBed.h"

namespace {

using platform::json::Json;

TEST(LogRedactionTest, CredentialMembersAreStarredAtAnyDepth) {
  const Json body = Json::parse(
      R"({"uuid":"u","nested":{"google_id":"g","list":[{"receipt":"r","gamecenter_id":"c"}]},"device_name":{"x":1},"keep":"k"})");
  // The flag true asks for the body itself. A listed name hides its whole value, so the object
  // under device_name becomes one starred string.
  EXPECT_EQ(LogRedaction::ForLog(body, "", true),
            R"({"uuid":"***","nested":{"google_id":"***","list":[{"receipt":"***","gamecenter_id":"***"}]},)"
            R"("device_name":"***","keep":"k"})");
}

TEST(LogRedactionTest, ShippedBuildsWriteOnlyTheSizeAndTextThatIsNotJsonIsNeverWritten) {
  const std::string text = R"({"uuid":"secret"})";
  // The 17 bytes are the length of the passed text; without the closing brace it is 16 and no
  // longer parses.
  EXPECT_EQ(LogRedaction::ForLog(Json::parse(text), text, false), "17 bytes");
  EXPECT_EQ(LogRedaction::ForLog(std::string_view(R"({"uuid":"secret")"), false), "16 bytes");
  EXPECT_EQ(LogRedaction::ForLog(std::string_view(R"({"uuid":"secret")"), true), "(not JSON, 16 bytes)");
  EXPECT_EQ(LogRedaction::ForLog(std::string_view(""), true), "");
}

TEST(EncoderTest, UsesTheSettingsKeyAndNeverFailsOutward) {
  NetSettings::Use(nettest::TestSettings({}));
  const auto* settings = NetSettings::Get();
  const std::string plain = R"({"nickname":"탱크"})";
  const std::string cipher = Encoder::AES_encrypt(plain);
  EXPECT_EQ(cipher, Encoder::AES_encrypt(plain, settings->EncoderKey(), settings->EncoderIv()));
  EXPECT_EQ(Encoder::AES_decrypt(cipher), plain);
  EXPECT_EQ(Encoder::AES_encrypt("{}"), Encoder::AES_encrypt("{}"));  // fixed key and IV
  // Text that cannot be decrypted gives an empty string, not an exception.
  for (const char* bad : {"", "not base64!", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
    EXPECT_EQ(Encoder::AES_decrypt(bad), "") << bad;
  }
}

}  // namespace
