/*
 * Feeds JSON data straight into the response messages, without server or world, and checks how
 * each one fills its fields. ProcessResponse returns false on data it cannot accept, and
 * ParseError then names the member at fault. The tests draw the line between empty, null and
 * missing parts, and between whole numbers and fractions. The last one covers the opposite
 * direction, turning match counters into the integers a report carries.
 */
#include <gtest/gtest.h>

#include "game/net/protocol/BootyMessages.h"
#include "game/net/protocol/GetConfig.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/net/protocol/PlayMessages.h"
#include "game/net/protocol/ServiceMessages.h"
#include "game/net/protocol/SignInMessages.h"
#include "tests/game/net/NetTestBed.h"

namespace {

using platform::json::Json;
namespace ToClient = WebProtocol::ToClient;

TEST(RepliesTest, GetUserInfoReadsAllFifteenParts) {
  const Json data = nettest::LoadFixture("get_user_info_data.json");
  ToClient::GetUserInfo reply;
  ASSERT_TRUE(reply.ProcessResponse(data)) << reply.ParseError();
  // These parts may each be empty and several are dereferenced below, so the test has to stop here
  // if one is.
  ASSERT_TRUE(reply.userInfo && reply.userStats && reply.userSeasonStats && reply.userBooties &&
              reply.userAds && reply.userTutorial && reply.userAttend && reply.userPackage);
  EXPECT_EQ(reply.userInfo->nickname, "탱크왕");
  EXPECT_EQ(reply.userStats->crown, 57);
  EXPECT_EQ(reply.userSeasonStats->point, 740);
  ASSERT_EQ(reply.userTankStats.size(), 2u);
  // Larger than 2^32 (4294967296), so a 32-bit field would not hold it.
  EXPECT_EQ(reply.userTankStats[0].exp, 5234567890);
  EXPECT_EQ(reply.userTankStats[1].tank_idx, 3);
  EXPECT_EQ(reply.userSkills.size(), 1u);
  EXPECT_EQ(reply.userTankSkins.size(), 2u);
  EXPECT_EQ(reply.rank, 318);
  EXPECT_EQ(reply.userTutorial->tutorial_step, 5);
  EXPECT_EQ(reply.userDailyAchievement.size(), 1u);
  EXPECT_EQ(reply.userAlltimeAchievement.size(), 2u);
  EXPECT_EQ(reply.reservationRewardRemainSecond, 86400);
  EXPECT_TRUE(reply.userAttend->attend_now);
  // The message also keeps the data it was read from, unchanged.
  EXPECT_EQ(reply.rawData, data);
}

TEST(RepliesTest, GetUserInfoWithEmptyArraysGivesEmptyListsAndAMissingPartFails) {
  Json data = nettest::LoadFixture("get_user_info_data.json");
  for (const char* key : {"user_tanks_stats", "user_skills", "user_tank_skins", "user_daily_achievement",
                          "user_alltime_achievement"}) {
    // An empty array is valid and differs from an absent key, which fails below.
    data[key] = Json::array();
  }
  ToClient::GetUserInfo empty;
  ASSERT_TRUE(empty.ProcessResponse(data));
  EXPECT_TRUE(empty.userTankStats.empty() && empty.userSkills.empty() && empty.userTankSkins.empty());

  data.erase("user_attend");
  ToClient::GetUserInfo missing;
  EXPECT_FALSE(missing.ProcessResponse(data));
  EXPECT_EQ(missing.ParseError(), "user_attend");
}

TEST(RepliesTest, GetConfigFillsFifteenFieldsAndLeavesSkillTiersEmpty) {
  // Written by the development server from content/server, with one maintenance window added.
  const Json data = nettest::LoadFixture("get_config_data.json");
  ToClient::GetConfig reply;
  ASSERT_TRUE(reply.ProcessResponse(data)) << reply.ParseError();
  // Sizes are compared with the fixture itself, so new rows in it do not break the test.
  EXPECT_EQ(reply.configLeaguesTier.size(), data["leagues_tier"].size());
  EXPECT_TRUE(reply.configSeason.has_value());
  EXPECT_EQ(reply.configTanks.size(), data["tanks"].size());
  EXPECT_EQ(reply.configTankLevels.size(), data["tank_levels"].size());
  EXPECT_EQ(reply.configTankSkins.size(), data["skins"].size());
  EXPECT_EQ(reply.configSkillLevels.size(), data["skill_levels"].size());
  EXPECT_EQ(reply.configSkills.size(), data["skills"].size());
  EXPECT_EQ(reply.configShops.size(), data["shop"].size());
  EXPECT_EQ(reply.configAchievementsDaily.size(), data["achievement_daily"].size());
  EXPECT_EQ(reply.configAchievementsAlltime.size(), data["achievement_alltime"].size());
  EXPECT_TRUE(reply.configTankRotation.has_value());
  EXPECT_EQ(reply.eventTankSales.size(), data["event_tank_sale"].size());
  EXPECT_EQ(reply.eventRubySales.size(), data["event_ruby_sale"].size());
  ASSERT_EQ(reply.maintenances.size(), 1u);
  EXPECT_EQ(reply.maintenances[0].end_second, 7200);
  EXPECT_EQ(reply.patchNotes.size(), data["patch_note"].size());
  EXPECT_TRUE(reply.configSkillTiers.empty());
  // Backs up the size checks above, which would also pass if both sides were empty.
  EXPECT_FALSE(reply.configTanks.empty());
}

TEST(RepliesTest, EndPlayReadsTheSixResultFields) {
  ToClient::EndPlay reply;
  ASSERT_TRUE(reply.ProcessResponse(Json::parse(
      R"({"tank_idx":3,"is_tank_level_up":true,"tank_exp":420,"is_got_crown_booty":false,"is_gold_rush":true,"is_exp_double":false})")));
  EXPECT_EQ(reply.tank_idx, 3);
  EXPECT_TRUE(reply.isTankLevelUp);
  EXPECT_EQ(reply.tankExp, 420);
  EXPECT_FALSE(reply.isGotCrownBooty);
  EXPECT_TRUE(reply.isGoldRush);
  EXPECT_FALSE(reply.isExpDouble);
  // Same data except for tank_exp 4.5: a fraction is refused, not cut down to 4.
  ToClient::EndPlay floatExp;
  EXPECT_FALSE(floatExp.ProcessResponse(Json::parse(
      R"({"tank_idx":3,"is_tank_level_up":true,"tank_exp":4.5,"is_got_crown_booty":false,"is_gold_rush":true,"is_exp_double":false})")));
}

TEST(RepliesTest, GetBootyExtraRewardIsNoneForNullAndASecondBootyForAnObject) {
  const Json reward =
      Json::parse(R"({"gold":100,"ruby":0,"skills":[{"skill_idx":3,"count":2}],"tank_idx":0})");
  Json data = Json::object();
  data["reward"] = reward;
  // The key must be present: null means no extra reward, an object means one, and leaving the key
  // out, as at the end, fails the whole reply.
  data["extra_ads_reward"] = nullptr;
  ToClient::GetBooty plain;
  ASSERT_TRUE(plain.ProcessResponse(data)) << plain.ParseError();
  ASSERT_TRUE(plain.reward.has_value());
  EXPECT_EQ(plain.reward->gold, 100);
  // Each skill becomes a pair of index and count, here 3 and 2.
  EXPECT_EQ(plain.reward->skills, (std::vector<std::pair<int32_t, int32_t>>{{3, 2}}));
  EXPECT_FALSE(plain.extra_ads_reward.has_value());

  // Here skills is null and not a list, which is accepted as well.
  data["extra_ads_reward"] = Json::parse(R"({"gold":0,"ruby":5,"skills":null,"tank_idx":0})");
  ToClient::GetBooty extra;
  ASSERT_TRUE(extra.ProcessResponse(data)) << extra.ParseError();
  ASSERT_TRUE(extra.extra_ads_reward.has_value());
  EXPECT_EQ(extra.extra_ads_reward->ruby, 5);

  data.erase("extra_ads_reward");
  ToClient::GetBooty missing;
  EXPECT_FALSE(missing.ProcessResponse(data));
}

TEST(RepliesTest, BootyAdsReadsSkillPairsInOrder) {
  ToClient::BootyAds empty;
  ASSERT_TRUE(empty.ProcessResponse(Json::parse(R"({"gold":50,"skills":[],"ruby":1})")));
  EXPECT_EQ(empty.gold, 50);
  EXPECT_TRUE(empty.skills.empty());
  EXPECT_EQ(empty.ruby, 1);

  ToClient::BootyAds two;
  ASSERT_TRUE(two.ProcessResponse(
      Json::parse(R"({"gold":0,"skills":[{"skill_idx":2,"count":1},{"skill_idx":9,"count":4}],"ruby":0})")));
  EXPECT_EQ(two.skills, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {9, 4}}));

  ToClient::BootyAds bad;
  EXPECT_FALSE(bad.ProcessResponse(Json::parse(R"({"gold":0,"skills":[{"skill_idx":2}],"ruby":0})")));
  // The only element lacks its count, so the error gives that element's position, counted from 0.
  EXPECT_EQ(bad.ParseError(), "skills[0]");
}

TEST(RepliesTest, RankboardKeepsNoRawDataAndAddAuthorizeWithoutUserInfoLeavesNone) {
  const Json ranks = Json::parse(
      R"({"ranks":[{"rank":1,"league_idx":5,"league_tier":1,"nickname":"top","point":3000,"tank_idx":2,"crown":900}]})");
  ToClient::GetRankboard board;
  ASSERT_TRUE(board.ProcessResponse(ranks)) << board.ParseError();
  ASSERT_EQ(board.userRanks.size(), 1u);
  EXPECT_EQ(board.userRanks[0].nickname, "top");
  // A reply can succeed without keeping raw data, unlike GetUserInfo, so rawData has to be tested
  // before use.
  EXPECT_FALSE(board.rawData.has_value());

  ToClient::AddAuthorizePlatform link;
  // The user_info member may be absent, but one that is present must be complete: the object with
  // only a nickname fails.
  ASSERT_TRUE(link.ProcessResponse(Json::object()));
  EXPECT_FALSE(link.userInfo.has_value());
  ToClient::AddAuthorizePlatform badLink;
  EXPECT_FALSE(badLink.ProcessResponse(Json::parse(R"({"user_info":{"nickname":"x"}})")));
}

TEST(RepliesTest, AuthorizeReadsA64BitUserIndex) {
  ToClient::Authorize reply;
  // This is 2^53 + 1, which a double cannot hold; read through one it would become
  // 9007199254740992.
  ASSERT_TRUE(reply.ProcessResponse(Json::parse(R"({"user_idx":9007199254740993})")));
  EXPECT_EQ(reply.user_idx, 9007199254740993LL);
  ToClient::Authorize written5;
  // 5.0 has a whole value but is written as a floating-point number, and that is refused.
  EXPECT_FALSE(written5.ProcessResponse(Json::parse(R"({"user_idx":5.0})")));
}

TEST(RepliesTest, MatchReportCountersAreTruncatedAndClamped) {
  using WebProtocol::ToServer::EndPlay;
  // Truncation goes toward zero, so 59.9 gives 59 and -2.7 gives -2, not -3.
  EXPECT_EQ(EndPlay::ToReportInt(59.9), 59);
  EXPECT_EQ(EndPlay::ToReportInt(-2.7), -2);
  EXPECT_EQ(EndPlay::ToReportInt(std::numeric_limits<double>::quiet_NaN()), 0);
  // Infinity is treated like NaN and gives 0; it is not clamped to the largest value.
  EXPECT_EQ(EndPlay::ToReportInt(std::numeric_limits<double>::infinity()), 0);
  // 1e12 is beyond the 32-bit maximum of 2147483647, so the maximum is reported. Converting such a
  // double directly would be undefined behaviour in C++.
  EXPECT_EQ(EndPlay::ToReportInt(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(EndPlay::ToReportInt(-1e12), std::numeric_limits<int32_t>::min());
}

}  // namespace
