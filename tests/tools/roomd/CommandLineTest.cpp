#include "tools/roomd/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace roomd {
namespace {

std::optional<ServerOptions> Parse(std::vector<std::string_view> args, std::string* error = nullptr) {
  std::string e;
  auto options = CommandLine::Parse(args, e);
  if (error != nullptr) *error = e;
  return options;
}

TEST(CommandLineTest, ReadsEveryOption) {
  auto options = Parse({"--port", "5055", "--host", "0.0.0.0", "--max-clients", "64", "--timeout-ms", "800"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->port, 5055);
  EXPECT_EQ(options->host, "0.0.0.0");
  EXPECT_EQ(options->maxClients, 64u);
  EXPECT_EQ(options->timeouts.minimumMs, 800u);
  EXPECT_EQ(options->timeouts.maximumMs, 800u);

  auto defaults = Parse({"--port", "0"});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->host, "127.0.0.1");  // loopback unless told otherwise
  EXPECT_EQ(defaults->timeouts.maximumMs, 0u);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string_view>> bad = {
      {},
      {"--host", "127.0.0.1"},
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "12ab"},
      {"--port", "1", "--max-clients", "0"},
      {"--port", "1", "--max-clients", "5000"},
      {"--port", "1", "--timeout-ms", "10"},
      {"--port", "1", "--verbose", "yes"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace roomd
