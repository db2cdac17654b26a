/*
 * Checks which analytics events the headless recorder keeps and which it turns away. Accepted
 * events can be read back through Events() in call order and also show up in the log, while a
 * refused one leaves a warning and no record. The length limits are pinned from both sides: the
 * refusal cases go one character past what the last test accepts.
 */
#include "platform/services/HeadlessAnalyticsEvents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace platform::services {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(HeadlessAnalyticsEvents, EventsAreKeptInOrderAndLogged) {
  engine::LogCapture log;
  HeadlessAnalyticsEvents analytics;
  analytics.LogEvent("vorrak_manager_awake");
  analytics.LogEvent("gold_rush", "is_reward_ads", "false");
  analytics.LogEvent("refill_tank_ticket", "is_reward_ads", "true");

  // The one-argument overload stores empty strings for the parameter, so its event compares equal
  // to one with both fields blank.
  EXPECT_THAT(analytics.Events(), ElementsAre(AnalyticsEvent{"vorrak_manager_awake", "", ""},
                                              AnalyticsEvent{"gold_rush", "is_reward_ads", "false"},
                                              AnalyticsEvent{"refill_tank_ticket", "is_reward_ads", "true"}));
  EXPECT_TRUE(log.Contains("analytics event vorrak_manager_awake"));
  EXPECT_TRUE(log.Contains("analytics event gold_rush is_reward_ads=false"));
}

struct Refused {
  std::string name;
  std::string parameterName;
  std::string parameterValue;
};

class AnalyticsRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(AnalyticsRefusalTest, IsRefusedWithAWarningAndNotKept) {
  engine::LogCapture log;
  HeadlessAnalyticsEvents analytics;
  analytics.LogEvent(GetParam().name, GetParam().parameterName, GetParam().parameterValue);
  EXPECT_THAT(analytics.Events(), IsEmpty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "analytics event"));
}

// Each row breaks one rule and keeps the other two fields acceptable, so a failure points at one
// check. The names are empty, start with a digit, hold a space or run to 41 characters. The last
// value holds a line break, which could otherwise start a line of its own in the log.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsRefusalTest,
                         testing::Values(Refused{"", "is_reward_ads", "true"},
                                         Refused{"2x_reward", "is_reward_ads", "true"},
                                         Refused{"double reward", "is_reward_ads", "true"},
                                         Refused{std::string(41, 'a'), "is_reward_ads", "true"},
                                         Refused{"double_reward", "", "true"},
                                         Refused{"double_reward", "is-reward", "true"},
                                         Refused{"double_reward", "is_reward_ads", std::string(101, 'x')},
                                         Refused{"double_reward", "is_reward_ads", "true\nforged line"}));

TEST(HeadlessAnalyticsEvents, LimitsThemselvesAreAccepted) {
  HeadlessAnalyticsEvents analytics;
  analytics.LogEvent(std::string(40, 'a'), "p", std::string(100, 'x'));
  // An empty value is accepted, unlike an empty parameter name.
  analytics.LogEvent("double_reward", "is_reward_ads", "");
  EXPECT_EQ(analytics.Events().size(), 2u);
}

}  // namespace
}  // namespace platform::services
