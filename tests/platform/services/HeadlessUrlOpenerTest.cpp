/*
 * Checks which links may be opened: web and mail addresses are, and everything else is refused
 * with a warning. OpenURL() returns the decision and keeps the accepted links in call order, while
 * IsOpenableUrl() gives the verdict without an opener object. The last test runs the shipped
 * settings through the same rule, so an address that players could not open fails here.
 */
#include "platform/services/HeadlessUrlOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/settings/DeploymentSettings.h"

namespace platform::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(HeadlessUrlOpener, WebAndMailLinksAreKeptAndLogged) {
  engine::LogCapture log;
  HeadlessUrlOpener urls;
  EXPECT_TRUE(urls.OpenURL("https://www.vorrak.example/terms"));
  EXPECT_TRUE(urls.OpenURL("mailto:support@vorrak.example"));
  EXPECT_THAT(urls.OpenedUrls(),
              ElementsAre("https://www.vorrak.example/terms", "mailto:support@vorrak.example"));
  EXPECT_TRUE(log.Contains("open link https://www.vorrak.example/terms"));
}

class RefusedUrlTest : public testing::TestWithParam<std::string> {};

TEST_P(RefusedUrlTest, IsRefusedWithAWarning) {
  engine::LogCapture log;
  HeadlessUrlOpener urls;
  EXPECT_FALSE(urls.OpenURL(GetParam()));
  EXPECT_THAT(urls.OpenedUrls(), IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "link not opened"));
}

// Besides foreign schemes, the rows cover an address without a scheme, schemes with nothing after
// them, a leading space, a space inside, and a line break that could forge a log line.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedUrlTest,
                         testing::Values("", "file:///etc/passwd", "javascript:alert(1)",
                                         "intent://scan/#Intent;end", "market://details?id=x", "tel:+1555",
                                         "ftp://host/x", "www.vorrak.example", "https://", "mailto:",
                                         " https://www.vorrak.example", "https://www.vorrak.example/a b",
                                         "https://www.vorrak.example/\nforged"));

TEST(HeadlessUrlOpener, SchemesAreReadWithoutRegardToCase) {
  // Only the case of the scheme varies here, in full and in mixed capitals.
  EXPECT_TRUE(IsOpenableUrl("HTTPS://www.vorrak.example"));
  EXPECT_TRUE(IsOpenableUrl("Http://www.vorrak.example"));
  EXPECT_TRUE(IsOpenableUrl("MAILTO:support@vorrak.example"));
}

TEST(HeadlessUrlOpener, EveryAddressTheShippedSettingsHoldCanBeOpened) {
  const auto settings = settings::DeploymentSettings::Load(VORRAK_CONTENT_DIR "/settings/settings.json");
  ASSERT_TRUE(settings.has_value());
  for (const std::string* url :
       {&settings->AppStoreUrl(), &settings->GooglePlayUrl(), &settings->PrivacyPolicyUrl(),
        &settings->TermsOfUseUrl(), &settings->SupportMail()}) {
    // The address is printed on failure because the loop alone would not show which setting was
    // refused.
    EXPECT_TRUE(IsOpenableUrl(*url)) << *url;
  }
}

}  // namespace
}  // namespace platform::services
