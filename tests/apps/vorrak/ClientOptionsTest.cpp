/*
 * Exercises ClientOptions::Parse, which returns an optional and writes the reason for a refusal
 * into the caller's error text. Valid lists are checked field by field and bad ones must give no
 * options and a non-empty reason. A third argument, when given, is the server type from the
 * environment.
 */
#include <gtest/gtest.h>

#include "apps/vorrak/ClientOptions.h"

namespace {

TEST(ClientOptionsTest, ParsesTheFlags) {
  std::string error;
  auto options = ClientOptions::Parse({"--simulated", "--frames", "120", "--data", "/tmp/x"}, error);
  // Stops the test on a refusal, because the lines below read through options.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->runMode, engine::RunMode::Simulated);
  EXPECT_EQ(options->frames, 120);
  EXPECT_EQ(options->dataFolder, "/tmp/x");
  EXPECT_EQ(ClientOptions::Parse({}, error)->runMode, engine::RunMode::RealTime);
}

// --headless has no field checked below; it only has to be accepted.
TEST(ClientOptionsTest, ParsesTheDevelopmentFlags) {
  std::string error;
  auto options = ClientOptions::Parse(
      {"--server-type", "dev", "--settings", "s.json", "--set", "servers.DEV=http://127.0.0.1:9/a=b", "--bot",
       "--observer", "--ads", "close-early", "--sign-in", "failure", "--accept-terms", "--quit-in-lobby",
       "--headless"},
      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->serverType, 0);
  EXPECT_EQ(options->settingsPath, "s.json");
  ASSERT_EQ(options->settingOverrides.size(), 1u);
  // The key ends at the first "=", so the one in "a=b" stays in the value.
  EXPECT_EQ(options->settingOverrides[0].first, "servers.DEV");
  EXPECT_EQ(options->settingOverrides[0].second, "http://127.0.0.1:9/a=b");
  EXPECT_TRUE(options->botPlayer);
  EXPECT_TRUE(options->observerPlayer);
  EXPECT_EQ(options->adOutcome, platform::services::AdOutcome::CloseEarly);
  EXPECT_EQ(options->signInOutcome, platform::services::SignInOutcome::Failure);
  EXPECT_TRUE(options->acceptTerms);
  EXPECT_TRUE(options->quitInLobby);
}

TEST(ClientOptionsTest, TheServerTypeIsLiveUnlessTheEnvironmentOrTheFlagSaysOtherwise) {
  std::string error;
  // The default 3 gives way to the environment's 2, and that to the flag's TEST, 1.
  EXPECT_EQ(ClientOptions::Parse({}, error)->serverType, 3);
  EXPECT_EQ(ClientOptions::Parse({}, error, 2)->serverType, 2);
  EXPECT_EQ(ClientOptions::Parse({"--server-type", "TEST"}, error, 2)->serverType, 1);
  EXPECT_FALSE(ClientOptions::Parse({}, error)->botPlayer);
  EXPECT_FALSE(ClientOptions::Parse({}, error)->observerPlayer);
}

TEST(ClientOptionsTest, RefusesBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},       {"--frames", "-3"},        {"--frames", "12x"},  {"--data"},
      {"--bogus"},        {"--server-type", "PROD"}, {"--set", "novalue"}, {"--set", "=x"},
      {"--ads", "maybe"}, {"--sign-in", "yes"},      {"--settings", ""}};
  for (const auto& args : bad) {
    // Fresh for each row, so a reason left by an earlier row cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(ClientOptions::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
