/*
 * Checks the loading and overriding of the deployment settings. Load() returns a value only when
 * every required key is present and well formed, and otherwise logs an error that names the key
 * but not its content. The fixture writes variants of the shipped file, each with one change, so
 * that a refusal can be traced to that change. Override() takes plain text for a single
 * "group.name" key, and a refused override leaves the current value alone.
 */
#include "platform/settings/DeploymentSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/json/JsonText.h"

namespace platform::settings {
namespace {

using json::Json;

// An empty text passes as well, so the callers check the length separately.
bool IsLowerHex(std::string_view text) {
  return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A text shorter than the prefix is simply unequal, because substr() cuts the count to what is
// there.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string Host(std::string_view url) {
  const size_t start = url.find("://") + 3;
  return std::string(url.substr(start, url.find_first_of(":/", start) - start));
}

TEST(DeploymentSettings, ShippedFileHoldsEveryValueInItsForm) {
  engine::LogCapture log;
  const auto settings = DeploymentSettings::Load(VORRAK_CONTENT_DIR "/settings/settings.json");
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(log.Lines().empty());  // no unknown keys

  EXPECT_EQ(settings->BaseUrl(0), "http://127.0.0.1:8080");
  const std::string& test = settings->BaseUrl(1);
  const std::string& qa = settings->BaseUrl(2);
  const std::string& live = settings->BaseUrl(3);
  EXPECT_TRUE(StartsWith(test, "https://") && test.ends_with(":8080")) << test;
  EXPECT_TRUE(StartsWith(qa, "https://") && qa.ends_with(":8888")) << qa;
  EXPECT_EQ(Host(test), Host(qa));
  EXPECT_TRUE(StartsWith(live, "http://") && live.find(':', 7) == std::string::npos) << live;
  EXPECT_NE(Host(live), Host(test));

  // These sizes count hex characters in the text, not decoded bytes.
  EXPECT_EQ(settings->EncoderKey().size(), 32u);
  EXPECT_EQ(settings->EncoderIv().size(), 16u);
  EXPECT_TRUE(IsLowerHex(settings->EncoderKey()) && IsLowerHex(settings->EncoderIv()));

  EXPECT_TRUE(StartsWith(settings->ConnectivityProbeUrl(), "http://"));
  EXPECT_TRUE(StartsWith(settings->AnalyticsUrl(), "https://") && settings->AnalyticsUrl().ends_with("/"));
  EXPECT_FALSE(settings->AnalyticsAppKey().empty());
  EXPECT_EQ(settings->AnalyticsAppKey().find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  for (const std::string* id :
       {&settings->AdAppId(), &settings->RewardedAdUnitId(), &settings->InterstitialAdUnitId(),
        &settings->AdTestDeviceId(), &settings->AppStoreUrl(), &settings->GooglePlayUrl(),
        &settings->PrivacyPolicyUrl(), &settings->TermsOfUseUrl()}) {
    EXPECT_FALSE(id->empty());
  }
  EXPECT_TRUE(StartsWith(settings->SupportMail(), "mailto:"));
  EXPECT_EQ(settings->RoomServiceHost(), "127.0.0.1");
  EXPECT_NE(settings->RoomServicePort(), 0);
}

TEST(DeploymentSettings, ServerTypeOutsideTheTableHasNoBaseUrl) {
  const auto settings = DeploymentSettings::Load(DeploymentSettings::DefaultPath());
  ASSERT_TRUE(settings.has_value());
  // The table has the indices 0 to 3, so -1 and 4 are the nearest misses on each side. Both give
  // an empty string.
  EXPECT_EQ(settings->BaseUrl(-1), "");
  EXPECT_EQ(settings->BaseUrl(4), "");
}

TEST(DeploymentSettings, DefaultPathFollowsTheContentEnvironment) {
  const char* before = std::getenv("VORRAK_CONTENT");
  // The value is copied at once because setenv() and unsetenv() may invalidate the pointer from
  // getenv().
  const std::string saved = before ? before : "";
  setenv("VORRAK_CONTENT", "/somewhere/content", 1);
  EXPECT_EQ(DeploymentSettings::DefaultPath(), "/somewhere/content/settings/settings.json");
  unsetenv("VORRAK_CONTENT");
  EXPECT_EQ(DeploymentSettings::DefaultPath(), VORRAK_DEFAULT_CONTENT_DIR "/settings/settings.json");
  // A variable that was not set before stays unset; restoring it as an empty string would be a
  // different state.
  if (before) setenv("VORRAK_CONTENT", saved.c_str(), 1);
}

// Writes variants of the shipped file to a private temporary folder.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() / ("vorrak-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(_dir);
    std::ifstream shipped(VORRAK_CONTENT_DIR "/settings/settings.json");
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // Dereferenced without a check, so the shipped file has to parse for the tests of this fixture
    // to run.
    _shipped = *json::JsonText::Parse(text);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // Each call replaces the same file, so a path returned earlier then leads to the newest text.
  std::string Write(const std::string& text) {
    const std::string path = (_dir / "settings.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }
  // The shipped file with "group.name" set to `value` (JSON text), or removed when it is empty.
  std::string WriteChanged(const std::string& group, const std::string& name, const std::string& value) {
    // Works on a copy, which keeps _shipped unchanged and stops one change from leaking into the
    // next variant.
    Json root = _shipped;
    if (value.empty()) {
      root[group].erase(name);
    } else {
      // The value is parsed as JSON, so a string needs its own quotes: 8080 becomes a number and
      // "8080" in quotes a string.
      root[group][name] = *json::JsonText::Parse(value);
    }
    return Write(json::JsonText::Dump(root));
  }

  std::filesystem::path _dir;
  Json _shipped;
};

TEST_F(SettingsFile, EveryKeyIsRequired) {
  // The keys come from the shipped file itself, so one added there is covered without touching
  // this test.
  for (const auto& group : _shipped.items()) {
    for (const auto& member : group.value().items()) {
      engine::LogCapture log;
      const std::string key = group.key() + "." + member.key();
      EXPECT_FALSE(DeploymentSettings::Load(WriteChanged(group.key(), member.key(), "")).has_value()) << key;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + key + "\"")) << key;
    }
  }
}

TEST_F(SettingsFile, ValuesOfTheWrongKindOrFormAreRefused) {
  struct Case {
    std::string group, name, value;
  };
  // Each value is wrong in kind or form. The server url ends in a slash, while the analytics url
  // lacks the one it needs. The keys have 31 and 34 characters instead of 32, and the first iv has
  // 14 instead of 16. Ports must be whole JSON numbers from 1 to 65535, so 5055.0 is refused along
  // with 0, 65536 and -1.
  const Case cases[] = {
      {"servers", "DEV", "8080"},
      {"servers", "DEV", "null"},
      {"servers", "DEV", "\"http://127.0.0.1:8080/\""},
      {"encoder", "key", "\"7c19b5ae63d4f80b2e95c1a7d3604fb\""},
      {"encoder", "key", "\"7c19b5ae63d4f80b2e95c1a7d3604fb8aa\""},
      {"encoder", "iv", "\"c3e19f57b0d2a6\""},
      {"encoder", "iv", "[\"c3e19f57b0d2a684\"]"},
      {"analytics", "url", "\"https://analytics.vorrak.example\""},
      {"analytics", "app_key", "true"},
      {"room_service", "port", "\"5055\""},
      {"room_service", "port", "5055.0"},
      {"room_service", "port", "0"},
      {"room_service", "port", "65536"},
      {"room_service", "port", "-1"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(DeploymentSettings::Load(WriteChanged(c.group, c.name, c.value)).has_value())
        << c.group << "." << c.name << " = " << c.value;
    // One bad value must be reported exactly once, under its full key.
    EXPECT_EQ(log.Count("\"" + c.group + "." + c.name + "\""), 1) << c.value;
  }
}

TEST_F(SettingsFile, SecretsNeverReachTheLog) {
  engine::LogCapture log;
  // This iv has 14 characters instead of 16, so loading fails and has to log something.
  DeploymentSettings::Load(WriteChanged("encoder", "iv", "\"short-iv-value\""));
  const std::string key = _shipped["encoder"]["key"].get<std::string>();
  // Without a logged line the loop below would check nothing and still pass.
  ASSERT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find("short-iv-value"), std::string::npos);
    EXPECT_EQ(line.message.find(key), std::string::npos);
  }
}

TEST_F(SettingsFile, MissingOrMalformedFilesAreRefused) {
  // An empty file, a cut-off object, two roots of the wrong kind, and an object with nearly
  // everything missing. Even the last gives a single log line, not one for each absent key.
  const std::string texts[] = {"", "{", "[]", "\"settings\"", "{\"servers\":{}}"};
  for (const auto& text : texts) {
    engine::LogCapture log;
    EXPECT_FALSE(DeploymentSettings::Load(Write(text)).has_value()) << text;
    EXPECT_EQ(log.Lines().size(), 1u) << text;
  }
  engine::LogCapture log;
  EXPECT_FALSE(DeploymentSettings::Load((_dir / "absent.json").string()).has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read the settings file"));
}

TEST_F(SettingsFile, UnknownKeysAreWarnedOfAndIgnored) {
  Json root = _shipped;
  // One unknown key sits inside a known group and the other at the root; the warning gives the
  // first with its group name.
  root["servers"]["PROD"] = "http://prod.vorrak.example";
  root["comment"] = "hand edited";
  engine::LogCapture log;
  EXPECT_TRUE(DeploymentSettings::Load(Write(json::JsonText::Dump(root))).has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown key \"servers.PROD\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown key \"comment\""));
}

TEST(DeploymentSettingsOverride, ReplacesSingleValuesWithTheLoadChecks) {
  auto settings = DeploymentSettings::Load(DeploymentSettings::DefaultPath());
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(settings->Override("servers.DEV", "http://127.0.0.1:40123"));
  EXPECT_EQ(settings->BaseUrl(0), "http://127.0.0.1:40123");
  // An override is always text, so the digits are converted here, whereas the file refuses a port
  // written as a string.
  EXPECT_TRUE(settings->Override("room_service.port", "40124"));
  EXPECT_EQ(settings->RoomServicePort(), 40124);
  EXPECT_TRUE(settings->Override("encoder.key", "0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(settings->EncoderKey(), "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(settings->Override("analytics.url", "http://127.0.0.1:40125/"));
  EXPECT_EQ(settings->AnalyticsUrl(), "http://127.0.0.1:40125/");

  // The values break the same rules as in the file, and "40124x" shows that digits followed by
  // other characters do not count as a number. The last keys are an unknown member, a group
  // without a member, and an empty name.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"room_service.port", "0"},
      {"room_service.port", "40124x"},
      {"room_service.port", ""},
      {"room_service.port", "99999"},
      {"encoder.key", "short"},
      {"encoder.iv", ""},
      {"servers.DEV", "http://127.0.0.1:1/"},
      {"servers.PROD", "http://x"},
      {"servers", "x"},
      {"", ""},
  };
  for (const auto& [key, value] : refused) {
    engine::LogCapture log;
    EXPECT_FALSE(settings->Override(key, value)) << key << " = " << value;
    EXPECT_EQ(log.Lines().size(), 1u) << key;
  }
  // The refused attempts leave the earlier overrides in place and do not bring back the values
  // from the file.
  EXPECT_EQ(settings->RoomServicePort(), 40124);
  EXPECT_EQ(settings->EncoderKey(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(settings->BaseUrl(0), "http://127.0.0.1:40123");
}

}  // namespace
}  // namespace platform::settings
