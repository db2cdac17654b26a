/*
 * Checks how the client's arguments become a ClientOptions, and what help or bad input gives
 * instead: no options, an exit code and a text to print. Tests of valid input go through Parsed,
 * which fails the test when no options come back; the help and refusal tests look at the Result
 * itself. The environment's server type is passed in as an argument, so a test can choose it
 * without touching the process environment.
 */
#include "apps/vorrak/ClientCommandLine.h"

#include <gtest/gtest.h>

namespace {

ClientOptions Parsed(const std::vector<std::string>& args,
                     std::optional<int> environmentServerType = std::nullopt) {
  ClientCommandLine::Result result = ClientCommandLine::Parse(args, environmentServerType);
  // EXPECT rather than ASSERT, because ASSERT works only in functions returning void. After a
  // failure the default options are returned, so the caller's checks still run instead of reading
  // an empty optional.
  EXPECT_TRUE(result.options) << result.output;
  return result.options.value_or(ClientOptions());
}

TEST(ClientCommandLineTest, ParsesTheFlags) {
  const ClientOptions options = Parsed({"--simulated", "--frames", "120", "--data", "/tmp/x"});
  EXPECT_EQ(options.runMode, engine::RunMode::Simulated);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.dataFolder, "/tmp/x");
  EXPECT_EQ(Parsed({}).runMode, engine::RunMode::RealTime);
  // -1 marks a run without --frames; the refusal test below checks that a negative count such as
  // -3 cannot come from the flag.
  EXPECT_EQ(Parsed({}).frames, -1);
  EXPECT_EQ(Parsed({}).dataFolder, "data");
}

TEST(ClientCommandLineTest, ParsesTheDevelopmentFlags) {
  // The --set value holds a second "=", so the split has to be at the first one and keep "a=b"
  // whole. Lower-case "dev" must give type 0.
  const ClientOptions options =
      Parsed({"--server-type", "dev", "--settings", "s.json", "--set", "servers.DEV=http://127.0.0.1:9/a=b",
              "--bot", "--observer", "--ads", "close-early", "--sign-in", "failure", "--accept-terms",
              "--quit-in-lobby", "--headless"});
  EXPECT_EQ(options.serverType, 0);
  EXPECT_EQ(options.settingsPath, "s.json");
  // ASSERT stops the test here, since indexing an empty vector below would be undefined.
  ASSERT_EQ(options.settingOverrides.size(), 1u);
  EXPECT_EQ(options.settingOverrides[0].first, "servers.DEV");
  EXPECT_EQ(options.settingOverrides[0].second, "http://127.0.0.1:9/a=b");
  EXPECT_TRUE(options.botPlayer);
  EXPECT_TRUE(options.observerPlayer);
  EXPECT_EQ(options.adOutcome, platform::services::AdOutcome::CloseEarly);
  EXPECT_EQ(options.signInOutcome, platform::services::SignInOutcome::Failure);
  EXPECT_TRUE(options.acceptTerms);
  EXPECT_TRUE(options.quitInLobby);
}

TEST(ClientCommandLineTest, RepeatedSettingsKeepTheirOrderAndARepeatedOptionItsLastValue) {
  // Two rules meet here: --set collects every pair, even a second one for "a", while --frames and
  // --server-type keep only the last value, 7 and TEST (1).
  const ClientOptions options = Parsed({"--set", "a=1", "--frames", "5", "--set", "b=2", "--frames", "7",
                                        "--server-type", "QA", "--server-type", "TEST", "--set", "a=3"});
  const std::vector<std::pair<std::string, std::string>> settings = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
  EXPECT_EQ(options.settingOverrides, settings);
  EXPECT_EQ(options.frames, 7);
  EXPECT_EQ(options.serverType, 1);
  // The two run mode flags write the same option, so the later one decides.
  EXPECT_EQ(Parsed({"--simulated", "--realtime"}).runMode, engine::RunMode::RealTime);
  EXPECT_EQ(Parsed({"--realtime", "--simulated"}).runMode, engine::RunMode::Simulated);
}

TEST(ClientCommandLineTest, TheServerTypeIsLiveUnlessTheEnvironmentOrTheFlagSaysOtherwise) {
  // Three sources in rising order: the built-in LIVE (3), the environment's 2, then the flag's
  // TEST (1).
  EXPECT_EQ(Parsed({}).serverType, 3);
  EXPECT_EQ(Parsed({}, 2).serverType, 2);
  EXPECT_EQ(Parsed({"--server-type", "TEST"}, 2).serverType, 1);
  EXPECT_FALSE(Parsed({}).botPlayer);
  EXPECT_FALSE(Parsed({}).observerPlayer);
}

TEST(ClientCommandLineTest, HelpGivesTheUsageOfEveryOptionAndExitCodeZero) {
  for (const char* help : {"--help", "-h"}) {
    // Help has to win even when valid options stand before it.
    const ClientCommandLine::Result result = ClientCommandLine::Parse({"--frames", "3", help});
    EXPECT_FALSE(result.options) << help;
    EXPECT_EQ(result.exitCode, 0) << help;
    // rfind from position 0 can match only at the very start, which makes it a starts-with test.
    EXPECT_EQ(result.output.rfind("The headless Vorrak client", 0), 0u) << result.output;
    // A new option needs an entry here, or its usage text goes unchecked.
    for (const char* option : {"--simulated", "--realtime", "--frames N", "--data DIR", "--settings FILE",
                               "--server-type DEV|TEST|QA|LIVE", "--set KEY=VALUE", "--bot", "--observer",
                               "--ads fill|no-fill|close-early|fail|click", "--sign-in success|failure",
                               "--accept-terms", "--quit-in-lobby", "--headless", "VORRAK_SERVER_TYPE"}) {
      EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
  }
}

TEST(ClientCommandLineTest, RefusesBadInputWithTheReasonAndExitCodeTwo) {
  // Each row has one fault, such as a missing value, trailing letters, an unknown name, an empty
  // key before "=" or an empty path. No row may be empty, as args[0] labels the failures.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},       {"--frames", "-3"},        {"--frames", "12x"},  {"--data"},
      {"--bogus"},        {"--server-type", "PROD"}, {"--set", "novalue"}, {"--set", "=x"},
      {"--ads", "maybe"}, {"--sign-in", "yes"},      {"--settings", ""},   {"--data", ""},
      {"stray"}};
  for (const auto& args : bad) {
    const ClientCommandLine::Result result = ClientCommandLine::Parse(args);
    EXPECT_FALSE(result.options) << args[0];
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_NE(result.output.find("Run with --help"), std::string::npos) << result.output;
  }
  EXPECT_NE(ClientCommandLine::Parse({"--bogus"}).output.find("--bogus"), std::string::npos);
  EXPECT_NE(ClientCommandLine::Parse({"--server-type", "PROD"}).output.find("DEV, TEST, QA or LIVE"),
            std::string::npos);
}

}  // namespace
