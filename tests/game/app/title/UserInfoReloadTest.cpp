// The user-state reload: how a reply fills GameData, its rules, and the replies that break them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/app/shell/LocalizationManagerBuilder.h"
#include "game/app/title/ConfigApplier.h"
#include "game/app/title/ReloadSequence.h"
#include "game/app/title/VorrakManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/net/protocol/GetConfig.h"
#include "tests/game/app/title/ScriptedServerTest.h"

namespace titletest {
namespace {

using Json = platform::json::Json;

// The clock is pinned to this moment, so an expiry computed as now plus the remaining seconds can
// be compared exactly instead of within a tolerance.
const DateTime kNow = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);

// Builds a list of counted entries in the order given, which the tie rules depend on.
// Counts("tank_idx", {{2, 3}}) gives one entry with tank_idx 2 and count 3.
Json Counts(const char* key, std::vector<std::pair<int, int>> pairs) {
  Json list = Json::array();
  for (auto [index, count] : pairs) {
    Json entry = Json::object();
    entry[key] = index;
    entry["count"] = count;
    list.push_back(entry);
  }
  return list;
}

class UserInfoReloadTest : public ScriptedServerTest {
 protected:
  // The config is parsed and applied before GameData is reset and the texts are built. The user
  // index is set last so that no earlier step can overwrite it, and it has to be 1 because the
  // failure tests script their replies under "/user/1".
  void SetUp() override {
    DateTime::SetClock([] { return kNow; });
    StartClient(server.BaseUrl());
    WebProtocol::ToClient::GetConfig reply;
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on a
    // config that could not be read.
    ASSERT_TRUE(reply.ProcessResponse(config));
    ConfigApplier::Apply(reply);
    GameData::InitGameData();
    LocalizationManagerBuilder::Build();
    GameData::_userIndex = 1;
  }
  // The reply is scripted before the reload starts, because the request has to find its answer
  // waiting.
  ReloadOutcome ReloadWith(const Json& data) {
    ScriptUserInfo(data);
    return Reload();
  }
};

TEST_F(UserInfoReloadTest, ASuccessfulReplyFillsTheTableAndNothingElse) {
  GameData::_currentGameKillCount = 5;
  // The value 77 marks rows that the reply does not cover. Rows 0 and 1 start at 0 and must end as
  // 4 and 1, while the other four must still read 77.
  GameData::_tankLevel = {0, 0, 77, 77, 77, 77};
  // Starting at 1 makes the reset visible: a successful reload puts the retry count back to 3.
  GameData::_networkErrorRetryCount = 1;
  const ReloadOutcome outcome = ReloadWith(userInfo);
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_EQ(GameData::_networkErrorRetryCount, 3);
  EXPECT_EQ(GameData::_nickName, "탱크왕");
  EXPECT_EQ(GameData::_gameTag, "4821");
  EXPECT_EQ(GameData::_tutorialStep, 5);
  EXPECT_EQ(GameData::_nicknameChangeTicket, 1);
  EXPECT_EQ(GameData::_leagueType, LeagueType::Silver);
  EXPECT_EQ(GameData::_leagueTier, 3);
  EXPECT_EQ(GameData::_leaguePoint, 740);
  EXPECT_EQ(GameData::_playCount, 12);
  EXPECT_EQ(GameData::_gold, 5400);
  EXPECT_EQ(GameData::_ruby, 120);
  EXPECT_EQ(GameData::_totalCrownCount, 57);
  EXPECT_EQ(GameData::_rank, 318);
  EXPECT_EQ(GameData::_goldRushBonusExpireDateTime, kNow.AddSeconds(120));
  EXPECT_EQ(GameData::_doubleBonusExpireDateTime, kNow);
  EXPECT_EQ(GameData::_fuelRefillCount, 2);
  EXPECT_EQ(GameData::_refillFuelRefreshTime, kNow.AddSeconds(3600));
  EXPECT_EQ(GameData::_reservationRewardExpireDateTime, kNow.AddSeconds(86400));
  EXPECT_EQ(GameData::_chestCount, (std::array<int, 5>{2, 1, 0, 0, 1}));
  // Row k is tank type k; the two rows fill Destroyer and Mammoth, the rest keep their entries.
  EXPECT_EQ(GameData::_tankLevel, (std::array<int, 6>{4, 1, 77, 77, 77, 77}));
  // This value is above 4294967295, so it would not survive being stored in or passed through a
  // 32-bit integer.
  EXPECT_EQ(GameData::_tankExp[0], 5234567890);
  EXPECT_EQ(GameData::_tankFuelCount[1], 5);
  // Tank indexes in the reply start at 1 and table rows at 0, so Destroyer, index 1, is row 0 and
  // Gatling, index 3, is row 2. The column comes from the config, which is why the config must be
  // applied first.
  EXPECT_TRUE(GameData::_isPurchasedSkin[0][GameConfig::GetSkinListIndex(TankType::Destroyer, 1)]);
  EXPECT_TRUE(GameData::_isPurchasedSkin[2][GameConfig::GetSkinListIndex(TankType::Gatling, 9)]);
  EXPECT_EQ(GameData::_publicSkillLevel[1], 3);
  EXPECT_EQ(GameData::_publicSkillCardCount[1], 4);
  EXPECT_EQ(GameData::_bestLeagueType, LeagueType::Silver);
  EXPECT_EQ(GameData::_bestLeaguePoint, 810);
  EXPECT_EQ(GameData::_totalPlayCount, 41);
  // The ratio divides all crowns by the all-time play count of 41, not by the 12 plays in
  // _playCount.
  EXPECT_FLOAT_EQ(GameData::_crownPerPlay, 57.0f / 41.0f);
  EXPECT_EQ(GameData::_totalEliminateCount, 0);
  EXPECT_FLOAT_EQ(GameData::_eliminatePerPlay, 0);
  EXPECT_EQ(GameData::_dailyRewardCount, 3);
  EXPECT_TRUE(GameData::_isDailyRewardPopup);
  EXPECT_EQ(GameData::_favoriteTankType, TankType::Destroyer);
  EXPECT_EQ(GameData::_mvpTankType, TankType::Destroyer);
  EXPECT_EQ(GameData::_bestKillChainCount, 4);
  EXPECT_EQ(GameData::_favoritePublicSkill, PublicSkillType::SpeedUp);
  EXPECT_EQ(GameData::_totalBigCrownCount, 2);
  // One daily entry is followed by two others, so index 2 is the last valid one. The assertion
  // stops the test before the list is indexed with a wrong size.
  ASSERT_EQ(GameData::_userAchievementList->size(), 3u);
  EXPECT_EQ(GameData::_userAchievementList[0].achievement_idx, 101);  // daily first
  EXPECT_EQ(GameData::_userAchievementList[2].achievement_idx, 202);
  // The kill count seeded above has no place in the reply and must keep its 5.
  EXPECT_EQ(GameData::_currentGameKillCount, 5);
}

// One variation of the standard reply: change edits a copy of it before the reload, and check
// looks at GameData afterwards. The name appears in the trace of a failed expectation.
struct ReplyCase {
  const char* name;
  std::function<void(Json&)> change;
  std::function<void()> check;
};

TEST_F(UserInfoReloadTest, EdgeCasesOfTheRules) {
  const ReplyCase cases[] = {
      {"a user without plays has ratios that are not numbers and no favourites",
       [](Json& d) {
         // With the crowns also at 0 the ratio is 0/0, which is NaN in floating point. The
         // eliminations need no edit for this, as the standard reply already sums to 0.
         d["user_stats"]["play_count"] = 0;
         d["user_stats"]["crown"] = 0;
         d["user_stats"]["use_tank_idxes"] = Json::array();
         d["user_stats"]["use_skill_idxes"] = Json::array();
         // Clearing the first tank's list is enough to leave no most eliminating tank, so the
         // second tank contributes no eliminations in the standard reply.
         d["user_tanks_stats"][0]["destroy_tank_idxes"] = Json::array();
       },
       [] {
         EXPECT_TRUE(std::isnan(GameData::_crownPerPlay));
         EXPECT_TRUE(std::isnan(GameData::_eliminatePerPlay));
         EXPECT_EQ(GameData::_favoriteTankType, TankType::None);
         EXPECT_EQ(GameData::_mvpTankType, TankType::None);
         EXPECT_EQ(GameData::_favoritePublicSkill, PublicSkillType::None);
       }},
      {"crowns and eliminations without plays are infinite",
       [](Json& d) {
         // Crowns stay at 57 and eliminations become 3, so both ratios divide a positive number by
         // zero and give infinity rather than NaN.
         d["user_stats"]["play_count"] = 0;
         d["user_stats"]["destroy_tank_idxes"] = Counts("tank_idx", {{2, 3}});
       },
       [] {
         EXPECT_EQ(GameData::_crownPerPlay, std::numeric_limits<float>::infinity());
         EXPECT_EQ(GameData::_totalEliminateCount, 3);
         EXPECT_EQ(GameData::_eliminatePerPlay, std::numeric_limits<float>::infinity());
       }},
      {"ties go to the earlier entry",
       [](Json& d) {
         // Tanks 3 and 1 both have 10 uses. Tank 3 is listed first and wins, so the order of the
         // list decides, not the lower index. Skills 5 and 2 tie in the same way below.
         d["user_stats"]["use_tank_idxes"] = Counts("tank_idx", {{3, 10}, {1, 10}, {2, 9}});
         d["user_stats"]["use_skill_idxes"] = Counts("skill_idx", {{5, 4}, {2, 4}});
         // Eliminations are summed per tank before they are compared. The first tank has 2 and the
         // second 1 + 1 = 2, so the tie goes to the earlier row, Destroyer.
         d["user_tanks_stats"][0]["destroy_tank_idxes"] = Counts("tank_idx", {{2, 2}});
         d["user_tanks_stats"][1]["destroy_tank_idxes"] = Counts("tank_idx", {{1, 1}, {4, 1}});
       },
       [] {
         EXPECT_EQ(GameData::_favoriteTankType, TankType::Gatling);
         EXPECT_EQ(GameData::_favoritePublicSkill, PublicSkillType::Invincibility);
         EXPECT_EQ(GameData::_mvpTankType, TankType::Destroyer);
       }},
      {"a tank whose eliminations sum to 0 is never the most eliminating",
       [](Json& d) {
         d["user_tanks_stats"][0]["destroy_tank_idxes"] = Counts("tank_idx", {{2, 0}});
         // A default-made Json is null, not an empty array, so this also covers a list that is
         // null in the reply.
         d["user_tanks_stats"][1]["destroy_tank_idxes"] = Json();
       },
       [] { EXPECT_EQ(GameData::_mvpTankType, TankType::None); }},
      {"no all-time league makes the best league Bronze whatever the season says",
       [](Json& d) {
         // Only the all-time index is 0 here. The season's maximum of 5 is set to show that it is
         // not used as a fallback.
         d["user_stats"]["league_idx"] = 0;
         d["user_season_stats"]["max_league_idx"] = 5;
       },
       [] { EXPECT_EQ(GameData::_bestLeagueType, LeagueType::Bronze); }},
      {"remaining times of 0, below 0 and past 32 bits",
       [](Json& d) {
         d["user_ads"]["exp_second"] = 0;
         // A negative remaining time is kept as it is and gives an expiry 60 seconds in the past;
         // it is not raised to 0.
         d["user_ads"]["coin_second"] = -60;
         // The low 32 bits of 2^32 are all zero, so plain truncation would give 0 seconds left.
         // The same holds for -(2^40) on the next line, which must end at the lower limit instead.
         d["user_ads"]["double_ticket_reset_second"] = int64_t{1} << 32;
         d["reservation_reward_remain_second"] = -(int64_t{1} << 40);
       },
       [] {
         EXPECT_EQ(GameData::_doubleBonusExpireDateTime, kNow);
         EXPECT_EQ(GameData::_goldRushBonusExpireDateTime, kNow.AddSeconds(-60));
         // Clamped to the 32-bit range rather than wrapped to "now".
         EXPECT_EQ(GameData::_refillFuelRefreshTime, kNow.AddSeconds(std::numeric_limits<int32_t>::max()));
         EXPECT_EQ(GameData::_reservationRewardExpireDateTime,
                   kNow.AddSeconds(std::numeric_limits<int32_t>::min()));
       }},
      {"rows outside GameData's tables are skipped and the rest is applied",
       [](Json& d) {
         // The first three rows each break a bound: skin 99, tank 7 and tank 0. Only skin 2 of
         // tank 1 is valid, and it stands last to show that a skipped row does not end the loop.
         d["user_tank_skins"] = Json::parse(
             R"([{"skin_idx":99,"tank_idx":1},{"skin_idx":25,"tank_idx":7},{"skin_idx":1,"tank_idx":0},
                 {"skin_idx":2,"tank_idx":1}])");
         // The skill table has ten entries for indexes 1 to 10. Indexes 11 and 0 fall outside it,
         // while 10 lands in the last entry with level 2.
         d["user_skills"] = Json::parse(
             R"([{"skill_idx":11,"level":9,"count":9},{"skill_idx":0,"level":9,"count":9},
                 {"skill_idx":10,"level":2,"count":1}])");
         d["user_season_stats"]["league_idx"] = 9;
         // Tank 42 has by far the higher count but is no known tank, so tank 2 becomes the
         // favourite with a single use.
         d["user_stats"]["use_tank_idxes"] = Counts("tank_idx", {{42, 99}, {2, 1}});
         Json rows = Json::array();
         // Seven rows meet a table of six. Each level equals its tank index, so a shifted or
         // misplaced row would show in the expected 1 to 6.
         for (int tank = 1; tank <= 7; ++tank) {
           Json row = d["user_tanks_stats"][0];
           row["tank_idx"] = tank;
           row["level"] = tank;
           rows.push_back(row);
         }
         d["user_tanks_stats"] = rows;
       },
       [] {
         // Counting every owned skin shows that the skipped rows did not set a flag somewhere else
         // in the table.
         int owned = 0;
         for (const auto& skins : GameData::_isPurchasedSkin) {
           for (bool skin : skins) owned += skin ? 1 : 0;
         }
         EXPECT_EQ(owned, 1);
         EXPECT_TRUE(GameData::_isPurchasedSkin[0][GameConfig::GetSkinListIndex(TankType::Destroyer, 2)]);
         EXPECT_EQ(GameData::_publicSkillLevel, (std::array<int, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
         EXPECT_EQ(GameData::_leagueType, LeagueType::Bronze);  // kept from before
         EXPECT_EQ(GameData::_favoriteTankType, TankType::Mammoth);
         EXPECT_EQ(GameData::_tankLevel, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
       }},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same state. The skill levels and the league are also set by hand,
    // because the last case expects zeros for the skipped skills and the old Bronze for an unknown
    // league.
    GameData::InitGameData();
    GameData::_publicSkillLevel = {};
    GameData::_leagueType = LeagueType::Bronze;
    // The case edits its own copy, so its changes do not reach the cases after it.
    Json data = userInfo;
    c.change(data);
    const ReloadOutcome outcome = ReloadWith(data);
    // A reload that does not complete ends the whole test here, since checking GameData after it
    // would only report leftovers.
    ASSERT_EQ(outcome.completed, 1);
    c.check();
  }
}

TEST_F(UserInfoReloadTest, TheAchievementListHoldsOnlyTheNewReply) {
  GameData::_userAchievementList->clear();
  ReloadWith(userInfo);
  Json data = userInfo;
  data["user_daily_achievement"] = Json::array();
  // The first reload leaves three entries and this one brings two. Appending instead of replacing
  // would leave five.
  ReloadWith(data);
  ASSERT_EQ(GameData::_userAchievementList->size(), 2u);
  EXPECT_EQ(GameData::_userAchievementList[0].achievement_idx, 201);
}

TEST_F(UserInfoReloadTest, FailuresRunOnlyOnFailedAndLeaveGameDataAlone) {
  // Both values differ from what a successful reload writes, 5400 gold and 3 retries, so a partly
  // applied reply would show.
  GameData::_gold = 11;
  GameData::_networkErrorRetryCount = 2;
  struct FailureCase {
    const char* name;
    testkit::ScriptedReply reply;
  };
  const FailureCase cases[] = {
      {"an unreadable reply", Unreadable()},
      {"a refusal", Reply(5)},
      {"a success without records", Reply(0)},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.Script("/user/1", c.reply);
    const ReloadOutcome outcome = Reload();
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(GameData::_gold, 11);
    EXPECT_EQ(GameData::_networkErrorRetryCount, 2);  // the caller's dialog spends it
  }
}

TEST_F(UserInfoReloadTest, AReloadWithoutActionsStillFillsGameData) {
  ScriptUserInfo(userInfo);
  VorrakManager::GetSharedInstance()->GetUserInfo(nullptr, nullptr);
  // With no action to call back, the gold from the reply is the sign that the reload has been
  // applied.
  EXPECT_TRUE(client->StepUntil([] { return GameData::_gold == 5400; }, 3000));
  server.Script("/user/1", Unreadable());
  VorrakManager::GetSharedInstance()->GetUserInfo(nullptr, nullptr);
  const size_t before = server.RequestCount();
  client->StepUntil([&] { return server.RequestCount() > before; }, 3000);
  client->sim.Step(3);
  EXPECT_EQ(GameData::_gold, 5400);
}

// Replies are judged by the order in which their requests were issued, not by the order of
// arrival. A number is accepted only if it is newer than the last one accepted.
TEST(ReloadSequenceTest, AReplyOlderThanOneAppliedIsNotApplied) {
  ReloadSequence reloads;
  const uint64_t first = reloads.Issue();
  const uint64_t second = reloads.Issue();
  const uint64_t third = reloads.Issue();
  EXPECT_TRUE(reloads.Accept(second));
  EXPECT_FALSE(reloads.Accept(first));  // arrived late: the newer state stays
  // Skipping the first reply does not block later ones: 3 is newer than 2 and passes, but offering
  // 3 a second time is refused.
  EXPECT_TRUE(reloads.Accept(third));
  EXPECT_FALSE(reloads.Accept(third));
}

}  // namespace
}  // namespace titletest
