#include <gtest/gtest.h>

#include "apps/vorrak/ClientOptions.h"

namespace {

TEST(ClientOptionsTest, ParsesTheFlags) {
  std::string error;
  auto options = ClientOptions::Parse({"--simulated", "--frames", "120", "--data", "/tmp/x"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->runMode, engine::RunMode::Simulated);
  EXPECT_EQ(options->frames, 120);
  EXPECT_EQ(options->dataFolder, "/tmp/x");
  EXPECT_EQ(ClientOptions::Parse({}, error)->runMode, engine::RunMode::RealTime);
}

TEST(ClientOptionsTest, RefusesBadInput) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--data"}, {"--bogus"}};
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ClientOptions::Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
