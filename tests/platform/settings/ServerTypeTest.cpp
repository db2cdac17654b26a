/*
 * Checks how server type names turn into numbers and back, and how the type is picked from the
 * process environment. The first test works on text and numbers alone. The second changes
 * VORRAK_SERVER_TYPE step by step, so its fixture removes the variable after the test.
 */
#include "platform/settings/ServerType.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace platform::settings {
namespace {

TEST(ServerType, NamesAndNumbersMatch) {
  // Letter case is ignored, but the whole text must match: a trailing space, an extra letter or a
  // digit in place of the name gives no type.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"DEV", 0},
      {"TEST", 1},
      {"QA", 2},
      {"LIVE", 3},
      {"dev", 0},
      {"Qa", 2},
      {"", std::nullopt},
      {"PROD", std::nullopt},
      {"DEV ", std::nullopt},
      {"0", std::nullopt},
      {"LIVEX", std::nullopt},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(ServerTypeFromText(text), type) << text;
  for (int type = 0; type < kServerTypeCount; ++type)
    EXPECT_EQ(ServerTypeFromText(ServerTypeName(type)), type);
  EXPECT_EQ(ServerTypeName(-1), "");
  EXPECT_EQ(ServerTypeName(4), "");
  EXPECT_EQ(ServerTypeName(kLiveServerType), "LIVE");
}

class ServerTypeEnvironment : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("VORRAK_SERVER_TYPE"); }
};

TEST_F(ServerTypeEnvironment, PicksTheNamedTypeOrFallsBackWithAWarning) {
  unsetenv("VORRAK_SERVER_TYPE");
  EXPECT_EQ(ServerTypeFromEnvironment(), kLiveServerType);
  setenv("VORRAK_SERVER_TYPE", "", 1);
  EXPECT_EQ(ServerTypeFromEnvironment(), kLiveServerType);
  setenv("VORRAK_SERVER_TYPE", "DEV", 1);
  EXPECT_EQ(ServerTypeFromEnvironment(), 0);
  engine::LogCapture log;
  setenv("VORRAK_SERVER_TYPE", "staging", 1);
  // "staging" names no type, so the fallback passed in, 2, comes back instead of the live default.
  EXPECT_EQ(ServerTypeFromEnvironment(2), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VORRAK_SERVER_TYPE \"staging\""));
}

}  // namespace
}  // namespace platform::settings
