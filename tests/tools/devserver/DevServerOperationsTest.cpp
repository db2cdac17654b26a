/*
 * Plays through the server's operations as a signed-in player: tutorial, purchases, nicknames,
 * matches, chests, skills, achievements, attendance, ranking and account linking. SetUp gives each
 * test a new server, an empty data folder and one account that has had its first load. Tests send
 * requests through that account's client, change stored state with Edit where playing up to it
 * would take long, and move the clock by hand. Most expected amounts are sums from the starting
 * balance of 800 gold and 50 rubies.
 */
#include <gtest/gtest.h>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tests/tools/devserver/ReplySchema.h"
#include "tools/devserver/ConfigTablesLoader.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/ServerRulesLoader.h"

namespace devserver::test {
namespace {

// Result codes of this server (see ResultCode.h).
enum Code {
  kOk = 0,
  kBadRequest = 1,
  kNotFound = 5,
  kExistUserData = 8,
  kNotEnoughGold = 10,
  kNotEnoughRuby = 11,
  kNotEnoughCards = 12,
  kNoChest = 13,
  kAlreadyOwned = 14,
  kMaxLevel = 15,
  kSkillLocked = 16,
  kNotOwned = 18,
  kNotComplete = 19,
  kAlreadyReceived = 20,
  kNoExtraReward = 21,
  kAdsLimit = 22,
  kNotAvailable = 23,
  kSlangNick = 24,
  kTooLongNick = 25,
  kNoPlay = 27
};

// Builds the body of a match result. Crowns and kills drive the experience and points, while gold
// is fixed at 40 and the duration at 95 seconds, which counts as one full minute. With no kills
// the list of destroyed tanks is empty; otherwise it has one entry for tank 3.
Json Report(int tank, int crown, int kills) {
  return Json{{"use_tank_idx", tank},
              {"destroy_tank_idxes",
               kills > 0 ? Json::array({Json{{"tank_idx", 3}, {"count", kills}}}) : Json::array()},
              {"destroy_streak", kills},
              {"destroy_woodbox", 1},
              {"destroy_wood", 0},
              {"destroy_lamp", 0},
              {"big_crown", 0},
              {"crown", crown},
              {"gold", 40},
              {"duration", 95},
              {"attack_damage", 1234},
              {"receive_damage", 321},
              {"use_skill_idx", Json{{"skill_idx", 1}, {"count", 1}}}};
}

// After SetUp the account holds 500 + 300 = 800 gold and 50 rubies, and its attendance for day 1
// is counted.
class DevServerOperations : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    StartServer();
    _client = NewClient();
    ASSERT_EQ(_client->SignIn("player").Code(), kOk);
    UserInfo();  // the title's first load of the day counts attendance (day 1: 300 gold)
  }

  // This load can change the account: it counts the day's attendance, and after the day's first
  // result it uses up attend_now. Adding or removing a call can therefore alter what a later one
  // sees. The reply is returned by value because the Envelope it comes from is a temporary.
  Json UserInfo() { return _client->Get(_client->UserPath()).Data(); }
  // Gives back just the result code. Tests that also need the reply's data call _client->Post
  // themselves.
  int Post(const std::string& suffix, const std::optional<Json>& body = std::nullopt) {
    return _client->Post(_client->UserPath(suffix), body).Code();
  }
  // Writes to the database while the server is running. The next request already works with the
  // edited state, so no restart is needed.
  void Edit(const std::function<void(UserState&)>& edit) { EditUser(_client->UserIdx(), edit); }

  std::unique_ptr<DevClient> _client;
};

TEST_F(DevServerOperations, UserAndConfigRepliesMatchTheRecordsTheClientReads) {
  const Envelope config = _client->Get("/config/" + std::to_string(_client->UserIdx()));
  ASSERT_EQ(config.Code(), kOk);
  EXPECT_EQ(ReplySchema::Check(config.Data(), ReplySchema::ConfigReply()), "");
  const Json user = UserInfo();
  EXPECT_EQ(ReplySchema::Check(user, ReplySchema::UserInfoReply()), "");
  std::vector<std::string> keys;
  // The order of the keys is checked too. A sorted object would put "rank" before "user_info", so
  // the first and last key show that the reply keeps the order it was built in.
  for (const auto& [key, value] : user.items()) keys.push_back(key);
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front(), "user_info");
  EXPECT_EQ(keys.back(), "user_package");
}

TEST_F(DevServerOperations, ANewAccountStartsAtTheTutorialWithTheDestroyer) {
  const Json user = UserInfo();
  EXPECT_EQ(user["user_tutorial"]["tutorial_step"], 0);
  EXPECT_EQ(user["user_info"]["gold"], 500 + 300) << "and the first attendance day";
  EXPECT_EQ(user["user_info"]["ruby"], 50);
  EXPECT_EQ(user["user_info"]["nickname_ticket"], 1);
  // The list has a row for each of the six tanks, owned or not, with tank 1 at index 0. A ticket
  // of -1 marks ownership, and 0 means not owned and without a ticket to play it.
  ASSERT_EQ(user["user_tanks_stats"].size(), 6u);
  EXPECT_EQ(user["user_tanks_stats"][0]["ticket"], -1) << "owned";
  EXPECT_EQ(user["user_tanks_stats"][0]["level"], 1);
  for (int tank = 1; tank < 6; ++tank) EXPECT_EQ(user["user_tanks_stats"][tank]["ticket"], 0) << tank;
  EXPECT_EQ(user["user_tank_skins"], Json::array({Json{{"skin_idx", 1}, {"tank_idx", 1}}}));
  EXPECT_EQ(user["user_attend"]["attend_count"], 1) << "counted at the first load of the day";
  EXPECT_TRUE(user["user_attend"]["attend_now"].get<bool>());
}

TEST_F(DevServerOperations, TheTutorialLeadsThroughItsChestAndFirstUpgrade) {
  ASSERT_EQ(Post("/tutorial"), kOk);  // the battle tutorial was played
  Json user = UserInfo();
  EXPECT_EQ(user["user_tutorial"]["tutorial_step"], 1);
  EXPECT_EQ(user["user_booties"]["booty_1"], 1);
  ASSERT_EQ(Post("/tutorial"), kOk);  // the chest lesson, then its chest
  // Opening the chest is part of the lesson: the step is next checked after it, and is then 2.
  const Envelope chest = _client->Post(_client->UserPath("/booty/1"));
  ASSERT_EQ(chest.Code(), kOk);
  // The contents are compared exactly, since this chest is fixed and not rolled. Its two cards are
  // just what the upgrade from level 1 costs, so the following lesson can always be completed.
  EXPECT_EQ(chest.Data()["reward"], (Json{{"gold", 100},
                                          {"ruby", 10},
                                          {"skills", Json::array({Json{{"skill_idx", 1}, {"count", 2}}})},
                                          {"tank_idx", 0}}));
  EXPECT_TRUE(chest.Data()["extra_ads_reward"].is_null());
  user = UserInfo();
  EXPECT_EQ(user["user_tutorial"]["tutorial_step"], 2);
  EXPECT_EQ(user["user_skills"], Json::array({Json{{"skill_idx", 1}, {"level", 1}, {"count", 2}}}));
  ASSERT_EQ(Post("/tutorial"), kOk);  // the skill lesson, then its upgrade
  ASSERT_EQ(Post("/skill/1/upgrade"), kOk);
  user = UserInfo();
  EXPECT_EQ(user["user_tutorial"]["tutorial_step"], 3);
  // The upgrade used both cards, so the count falls from 2 to 0 while the skill stays in the list.
  EXPECT_EQ(user["user_skills"], Json::array({Json{{"skill_idx", 1}, {"level", 2}, {"count", 0}}}));
  EXPECT_EQ(user["user_info"]["gold"], 500 + 100 + 300 - 20) << "start, chest, first attendance day, upgrade";
  EXPECT_EQ(Post("/tutorial"), kOk) << "past the end it stays";
  EXPECT_EQ(UserInfo()["user_tutorial"]["tutorial_step"], 3);
}

TEST_F(DevServerOperations, ShortagesAndRefusalsHaveTheirCodes) {
  // A fresh account: 500 gold (+300 from the first attendance day), 50 rubies, the Destroyer and its skin.
  const struct {
    const char* path;
    // Without a body the client posts an empty form, not an encrypted empty object.
    std::optional<Json> body;
    int code;
  } cases[] = {
      {"/tank/2/buy/ruby", std::nullopt, kNotEnoughRuby},
      {"/tank/1/buy/ruby", std::nullopt, kAlreadyOwned},
      {"/tank/2/buy/gold", std::nullopt, kNotAvailable},   // no gold sale for the Mammoth
      {"/tank/4/buy/gold", std::nullopt, kNotEnoughGold},  // the Missile's gold sale costs 30000
      {"/tank/7/buy/ruby", std::nullopt, kNotFound},       // Hook is not for sale
      {"/tank/0/buy/ruby", std::nullopt, kNotFound},
      {"/skin/2/buy", std::nullopt, kNotEnoughGold},
      {"/skin/3/buy", std::nullopt, kNotEnoughRuby},
      {"/skin/1/buy", std::nullopt, kAlreadyOwned},
      {"/skin/5/buy", std::nullopt, kNotAvailable},  // a default skin comes with its tank
      {"/skin/999/buy", std::nullopt, kNotFound},
      {"/skill/1/upgrade", std::nullopt, kSkillLocked},
      {"/skill/11/upgrade", std::nullopt, kNotFound},
      {"/booty/1", std::nullopt, kNoChest},
      {"/booty/6", std::nullopt, kNotFound},
      {"/booty_ads", std::nullopt, kNoExtraReward},
      {"/achievement/203/receive", std::nullopt, kNotComplete},
      {"/achievement/999/receive", std::nullopt, kNotFound},
      {"/tank/1/ticket_refill", Json{{"type", 1}}, kAlreadyOwned},
      {"/tank/2/ticket_refill", Json{{"type", 7}}, kBadRequest},
      {"/play/begin", Json{{"tank_idx", 2}, {"skin_idx", 5}}, kNotOwned},  // no ticket for the Mammoth
      {"/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 2}}, kNotOwned},  // a skin not bought
      {"/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 5}}, kNotFound},  // another tank's skin
      {"/play/end", Report(1, 3, 1), kNoPlay},
      {"/shop/3", Json{{"receipt", ""}, {"os", "Linux"}}, kNotEnoughRuby},  // 1500 gold for 100 rubies
      {"/shop/6", Json{{"receipt", ""}, {"os", "Linux"}}, kBadRequest},     // a store product needs a receipt
      {"/shop/99", Json{{"receipt", "r"}, {"os", "Linux"}}, kNotFound},
      {"/double_bonus", Json{{"type", 2}}, kBadRequest},
  };
  // The cases share one account and run in order. None may succeed, because a success would change
  // what the later ones meet: /play/end expects kNoPlay only because each /play/begin above it was
  // refused.
  for (const auto& c : cases) EXPECT_EQ(Post(c.path, c.body), c.code) << c.path;
  const Json user = UserInfo();
  EXPECT_EQ(user["user_info"]["gold"], 800) << "refusals change nothing";
  EXPECT_EQ(user["user_info"]["ruby"], 50);
}

TEST_F(DevServerOperations, PurchasesTakeTheirPrice) {
  // Enough for the whole list of purchases, so that each one is tested for its price and not for a
  // shortage.
  Edit([](UserState& user) {
    user.ruby = 1000;
    user.gold = 10000;
  });
  ASSERT_EQ(Post("/tank/2/buy/ruby"), kOk);  // Mammoth, 300 rubies
  ASSERT_EQ(Post("/skin/4/buy"), kOk);       // Destroyer Royal: 9000 gold or 300 rubies, gold first
  ASSERT_EQ(Post("/skin/3/buy"), kOk);       // Destroyer Arctic: 120 rubies
  ASSERT_EQ(Post("/tank/3/ticket_refill", Json{{"type", 1}}), kOk);  // 10 rubies
  // The refill before it already filled tank 3 to 5 tickets. The refusal must come before any
  // payment, as the ruby sum below shows.
  ASSERT_EQ(Post("/tank/3/ticket_refill", Json{{"type", 0}}), kNotAvailable) << "already full";
  Json user = UserInfo();
  // 1000 - 430 leaves 570 rubies, the balance the gold pack further down starts from.
  EXPECT_EQ(user["user_info"]["ruby"], 1000 - 300 - 120 - 10);
  EXPECT_EQ(user["user_info"]["gold"], 10000 - 9000);
  EXPECT_EQ(user["user_tanks_stats"][1]["ticket"], -1);
  EXPECT_EQ(user["user_tanks_stats"][2]["ticket"], 5);
  std::set<int> skins;
  for (const Json& skin : user["user_tank_skins"]) skins.insert(skin["skin_idx"].get<int>());
  // 1 came with the account, 3 and 4 were bought, and 5 arrived with the Mammoth.
  EXPECT_EQ(skins, (std::set<int>{1, 3, 4, 5})) << "the Mammoth came with its default skin";
  // A ticket lets a tank not owned into a match, and the match spends it.
  ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 3}, {"skin_idx", 9}}), kOk);
  // The ticket is gone as soon as the match begins, from 5 to 4, with no result reported yet.
  EXPECT_EQ(UserInfo()["user_tanks_stats"][2]["ticket"], 4);
  // Gold packs cost rubies.
  ASSERT_EQ(Post("/shop/3", Json{{"receipt", ""}, {"os", "Linux"}}), kOk);
  user = UserInfo();
  EXPECT_EQ(user["user_info"]["gold"], 1000 + 1500);
  EXPECT_EQ(user["user_info"]["ruby"], 570 - 100);
}

TEST_F(DevServerOperations, StoreReceiptsCountOnceAndPacksOncePerAccount) {
  const Json starter{{"receipt", "receipt-1"}, {"os", "Linux"}};
  ASSERT_EQ(Post("/shop/1", starter), kOk);
  // The known receipt has to be recognized before the ownership of the pack is checked, or this
  // retry would get kAlreadyOwned like the new receipt in the next step.
  ASSERT_EQ(Post("/shop/1", starter), kOk) << "a retried purchase is answered again";
  EXPECT_EQ(Post("/shop/1", Json{{"receipt", "receipt-2"}, {"os", "Linux"}}), kAlreadyOwned);
  ASSERT_EQ(Post("/shop/7", Json{{"receipt", "receipt-3"}, {"os", "Linux"}}), kOk);  // 500 + 50 bonus
  const Json user = UserInfo();
  // 50 + 300 + 550 = 900. Paying the retried starter pack a second time would give 1200.
  EXPECT_EQ(user["user_info"]["ruby"], 50 + 300 + 550);
  EXPECT_EQ(user["user_package"], (Json{{"package_1", true}, {"package_2", false}}));
}

TEST_F(DevServerOperations, NicknamesUseTheTicketThenRubies) {
  // Sixteen characters are too many, and a single one is refused with the same code as a forbidden
  // word.
  EXPECT_EQ(Post("/change_nickname", Json{{"nickname", "abcdefghijklmnop"}}), kTooLongNick);
  EXPECT_EQ(Post("/change_nickname", Json{{"nickname", "x"}}), kSlangNick);
  EXPECT_EQ(Post("/change_nickname", Json{{"nickname", "the admin"}}), kSlangNick);
  // With 50 rubies the account cannot pay the price of 100, so this success also shows that the
  // three refused names did not use up the ticket.
  ASSERT_EQ(Post("/change_nickname", Json{{"nickname", "탱크대장"}}), kOk);
  Json user = UserInfo();
  EXPECT_EQ(user["user_info"]["nickname"], "탱크대장");
  EXPECT_EQ(user["user_info"]["nickname_ticket"], 0);
  EXPECT_EQ(Post("/change_nickname", Json{{"nickname", "Second"}}), kNotEnoughRuby) << "50 of 100 rubies";
  // Exactly the price, so the change must go through and leave 0.
  Edit([](UserState& state) { state.ruby = 100; });
  ASSERT_EQ(Post("/change_nickname", Json{{"nickname", "Second"}}), kOk);
  user = UserInfo();
  EXPECT_EQ(user["user_info"]["ruby"], 0);
  EXPECT_EQ(user["user_info"]["nickname"], "Second");
}

TEST_F(DevServerOperations, AMatchIsReportedOnceAndPaysExperienceGoldAndPoints) {
  ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 1}}), kOk);
  const Envelope end = _client->Post(_client->UserPath("/play/end"), Report(1, 30, 4));
  ASSERT_EQ(end.Code(), kOk);
  EXPECT_EQ(ReplySchema::Check(end.Data(), ReplySchema::EndPlayReply()), "");
  // 20 for playing, 2 per crown, 10 per kill, 5 per minute: 20 + 60 + 40 + 5 = 125.
  EXPECT_EQ(end.Data()["tank_exp"], 125);
  // The 125 experience lifts the tank from level 1 to 2, and that level brings the chest checked
  // below.
  EXPECT_TRUE(end.Data()["is_tank_level_up"].get<bool>());
  EXPECT_FALSE(end.Data()["is_got_crown_booty"].get<bool>()) << "30 crowns stay below the first gauge level";
  Json user = UserInfo();
  EXPECT_EQ(user["user_tanks_stats"][0]["exp"], 125);
  EXPECT_EQ(user["user_tanks_stats"][0]["level"], 2);
  EXPECT_EQ(user["user_booties"]["booty_1"], 1) << "a Normal chest for the level gained";
  EXPECT_EQ(user["user_info"]["gold"], 800 + 40);
  // Points: -6 + 3 per kill + one per 3 crowns = 16.
  EXPECT_EQ(user["user_season_stats"]["point"], 16);
  EXPECT_EQ(user["user_stats"]["play_count"], 1);
  EXPECT_EQ(user["user_stats"]["crown"], 30);
  EXPECT_EQ(user["user_stats"]["use_skill_idxes"], Json::array({Json{{"skill_idx", 1}, {"count", 1}}}));
  EXPECT_EQ(user["user_stats"]["league_idx"], 1);
  // The same report again (a retry after a lost reply) gets the same answer and pays nothing more.
  const Envelope again = _client->Post(_client->UserPath("/play/end"), Report(1, 30, 4));
  EXPECT_EQ(again.Code(), kOk);
  EXPECT_EQ(again.Data(), end.Data());
  EXPECT_EQ(UserInfo()["user_info"]["gold"], 840);
  // One crown more makes it a different report, and as the match is already closed there is none
  // it could belong to.
  EXPECT_EQ(Post("/play/end", Report(1, 31, 4)), kNoPlay);
  ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 1}}), kOk);
  EXPECT_EQ(Post("/play/end", Report(2, 31, 4)), kBadRequest) << "another tank than the one begun";
}

TEST_F(DevServerOperations, BonusesDoubleExperienceAndMarkTheGoldRush) {
  // Both bonuses are started before the match. The clock stands still unless the test moves it, so
  // each shows its full 900 seconds.
  ASSERT_EQ(Post("/double_bonus", Json{{"type", 0}}), kOk);
  ASSERT_EQ(Post("/double_bonus", Json{{"type", 1}}), kOk);
  const Json ads = UserInfo()["user_ads"];
  EXPECT_EQ(ads["exp_second"], 900);
  EXPECT_EQ(ads["coin_second"], 900);
  EXPECT_EQ(ads["ads_double"], 2);
  ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 1}}), kOk);
  const Json end = _client->Post(_client->UserPath("/play/end"), Report(1, 0, 0)).Data();
  EXPECT_TRUE(end["is_exp_double"].get<bool>());
  EXPECT_TRUE(end["is_gold_rush"].get<bool>());
  // The 95 seconds count as one minute, which gives 20 + 5 = 25 experience, doubled to 50.
  EXPECT_EQ(end["tank_exp"], 2 * (20 + 5));
  // One second past the 900. The remaining time has to stop at 0 and not go negative.
  _clock.Advance(901);
  EXPECT_EQ(UserInfo()["user_ads"]["exp_second"], 0);
}

TEST_F(DevServerOperations, ChestsHoldTheirRulesContentsAndOneExtraRewardEach) {
  // The rules are read from the same folder the server was started with, so the bounds below
  // follow the content files and need no change when those are retuned.
  const auto tables = ConfigTablesLoader::Load(_contentDir);
  ASSERT_TRUE(tables);
  const auto rules = ServerRulesLoader::Load(_contentDir, *tables);
  ASSERT_TRUE(rules);
  // Ten chests of each kind, which the loop below opens to the last one.
  Edit([](UserState& user) { user.booties = {10, 10, 10, 10, 10}; });
  for (const ChestRule& chest : rules->chests) {
    for (int i = 0; i < 10; ++i) {
      const Envelope opened = _client->Post(_client->UserPath("/booty/" + std::to_string(chest.booty_idx)));
      ASSERT_EQ(opened.Code(), kOk);
      const Json& reward = opened.Data()["reward"];
      ASSERT_EQ(ReplySchema::Check(reward, ReplySchema::Booty()), "");
      EXPECT_GE(reward["gold"].get<int>(), chest.gold.min);
      EXPECT_LE(reward["gold"].get<int>(), chest.gold.max);
      // Only the upper bound is checked for rubies, because a chest may hold none at all.
      EXPECT_LE(reward["ruby"].get<int>(), chest.ruby.max);
      // Gold is always one card, rubies are one if there are some, and each kind of skill is one
      // more. So a chest with rubies has one skill entry (1 + 1 + 1), and a chest without has two
      // (1 + 0 + 2).
      const int items =
          1 + (reward["ruby"].get<int>() > 0 ? 1 : 0) + static_cast<int>(reward["skills"].size());
      EXPECT_EQ(items, 3) << "the reveal shows three cards";
      const Json& extra = opened.Data()["extra_ads_reward"];
      // Not every chest offers an extra reward. Without one, asking for it must be refused, which
      // also shows that nothing was left over from the chest before.
      if (extra.is_null()) {
        EXPECT_EQ(Post("/booty_ads"), kNoExtraReward);
        continue;
      }
      ASSERT_EQ(ReplySchema::Check(extra, ReplySchema::Booty()), "");
      const Envelope ads = _client->Post(_client->UserPath("/booty_ads"));
      ASSERT_EQ(ads.Code(), kOk);
      EXPECT_EQ(ads.Data()["skills"], extra["skills"]);
      EXPECT_EQ(Post("/booty_ads"), kNoExtraReward) << "granted once";
    }
    // The ten are used up, so the eleventh is refused.
    EXPECT_EQ(Post("/booty/" + std::to_string(chest.booty_idx)), kNoChest);
  }
  const Json user = UserInfo();
  int cards = 0;
  for (const Json& skill : user["user_skills"]) {
    EXPECT_GE(skill["level"].get<int>(), 1) << "first cards unlock a skill";
    cards += skill["count"].get<int>();
  }
  EXPECT_GT(cards, 0);
}

TEST_F(DevServerOperations, SkillUpgradesCheckCardsBeforeGold) {
  Edit([](UserState& user) {
    // One card and 10 gold are both too little, so the code returned shows which check comes
    // first. The edits below then remove one shortage at a time.
    user.skills[0] = {1, 1};    // AttackUp: level 1 needs 2 cards and 20 gold
    user.skills[6] = {9, 500};  // Stealth (Hero): level 9 is the last upgrade row
    user.gold = 10;
  });
  EXPECT_EQ(Post("/skill/1/upgrade"), kNotEnoughCards);
  Edit([](UserState& user) { user.skills[0].count = 2; });
  EXPECT_EQ(Post("/skill/1/upgrade"), kNotEnoughGold);
  Edit([](UserState& user) { user.gold = 100000; });
  EXPECT_EQ(Post("/skill/1/upgrade"), kOk);
  EXPECT_EQ(Post("/skill/7/upgrade"), kOk);
  // 100 cards are left at this point, yet the answer is about the level: the last level is
  // recognized before cards are counted.
  EXPECT_EQ(Post("/skill/7/upgrade"), kMaxLevel);
  const Json skills = UserInfo()["user_skills"];
  EXPECT_EQ(skills[0], (Json{{"skill_idx", 1}, {"level", 2}, {"count", 0}}));
  // The stored array has a place for each skill, with skill 7 at index 6, but the reply lists just
  // the unlocked ones, so here it is at index 1. The last upgrade took 400 of its 500 cards.
  EXPECT_EQ(skills[1], (Json{{"skill_idx", 7}, {"level", 10}, {"count", 100}}));
}

TEST_F(DevServerOperations, AchievementsPayOnceWhenComplete) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 1}}), kOk);
    ASSERT_EQ(Post("/play/end", Report(1, 0, 0)), kOk);
  }
  const Json daily = UserInfo()["user_daily_achievement"];
  EXPECT_EQ(daily[0],
            (Json{{"achievement_idx", 101}, {"current", 3}, {"complete", true}, {"received", false}}));
  // Read right before the claim, so the gold from the three matches does not have to be added up
  // here.
  const int gold = UserInfo()["user_info"]["gold"].get<int>();
  ASSERT_EQ(Post("/achievement/101/receive"), kOk);
  EXPECT_EQ(Post("/achievement/101/receive"), kAlreadyReceived);
  EXPECT_EQ(UserInfo()["user_info"]["gold"], gold + 200);
  // Daily achievements start again the next day.
  _clock.Advance(86400);
  EXPECT_EQ(UserInfo()["user_daily_achievement"][0],
            (Json{{"achievement_idx", 101}, {"current", 0}, {"complete", false}, {"received", false}}));
}

TEST_F(DevServerOperations, AttendanceCountsOncePerDayAndIsShownAfterTheDaysFirstResult) {
  // SetUp has already loaded once, so the flag stays set through repeated loads until a result is
  // reported.
  EXPECT_TRUE(UserInfo()["user_attend"]["attend_now"].get<bool>());
  ASSERT_EQ(Post("/play/begin", Json{{"tank_idx", 1}, {"skin_idx", 1}}), kOk);
  ASSERT_EQ(Post("/play/end", Report(1, 0, 0)), kOk);
  EXPECT_TRUE(UserInfo()["user_attend"]["attend_now"].get<bool>()) << "the reload after the result shows it";
  // The load just before showed the attendance after the result and cleared it, so the order of
  // these two calls matters.
  EXPECT_FALSE(UserInfo()["user_attend"]["attend_now"].get<bool>());
  _clock.Advance(86400);
  const Json next = UserInfo();
  EXPECT_EQ(next["user_attend"], (Json{{"attend_count", 2}, {"attend_now", true}}));
  EXPECT_EQ(next["user_ads"]["ads_ticket"], 3);
  // Three days pass but only this load counts, so the number goes from 2 to 3 and neither jumps to
  // 5 nor starts over.
  _clock.Advance(3 * 86400);
  EXPECT_EQ(UserInfo()["user_attend"]["attend_count"], 3) << "days are counted, not required in a row";
}

TEST_F(DevServerOperations, TheReservationRewardIsClaimedOnceWithinItsWindow) {
  // Exactly seven days, because the clock has not moved since the account was made.
  EXPECT_EQ(UserInfo()["reservation_reward_remain_second"], 7 * 86400);
  EXPECT_EQ(_client->Get(_client->UserPath("/reservation_reward_receive")).Code(), kOk);
  EXPECT_EQ(_client->Get(_client->UserPath("/reservation_reward_receive")).Code(), kAlreadyReceived);
  // The starting 50 and a reward of 100.
  EXPECT_EQ(UserInfo()["user_info"]["ruby"], 150);
  EXPECT_EQ(UserInfo()["reservation_reward_remain_second"], 0);
  auto late = NewClient();
  ASSERT_EQ(late->SignIn("late").Code(), kOk);
  // Exactly the length of the window, which shows that its last moment is already outside.
  _clock.Advance(7 * 86400);
  EXPECT_EQ(late->Get(late->UserPath("/reservation_reward_receive")).Code(), kNotAvailable);
}

TEST_F(DevServerOperations, TheRankboardOrdersTheSeasonByPoints) {
  // A second account on the same server. The player from SetUp plays no match and stays at 0
  // points.
  auto rival = NewClient();
  ASSERT_EQ(rival->SignIn("rival").Code(), kOk);
  ASSERT_EQ(rival->Post(rival->UserPath("/play/begin"), Json{{"tank_idx", 1}, {"skin_idx", 1}}).Code(), kOk);
  ASSERT_EQ(rival->Post(rival->UserPath("/play/end"), Report(1, 30, 10)).Code(), kOk);
  const Envelope board = _client->Get(_client->UserPath("/read_rank/0"));
  ASSERT_EQ(board.Code(), kOk);
  const Json& ranks = board.Data()["ranks"];
  ASSERT_EQ(ranks.size(), 2u);
  for (const Json& row : ranks) EXPECT_EQ(ReplySchema::Check(row, ReplySchema::UserRank()), "");
  EXPECT_EQ(ranks[0]["rank"], 1);
  // -6 + 3 * 10 for the kills + 30 / 3 for the crowns = 34.
  EXPECT_EQ(ranks[0]["point"], 34);
  EXPECT_EQ(ranks[1]["point"], 0);
  // An account without a match is ranked as well, behind the one with points.
  EXPECT_EQ(UserInfo()["rank"], 2);
  // A number with nothing to show gives an empty list and no error, while a negative one is
  // refused.
  EXPECT_EQ(_client->Get(_client->UserPath("/read_rank/1")).Data()["ranks"], Json::array());
  EXPECT_EQ(_client->Get(_client->UserPath("/read_rank/-1")).Code(), kBadRequest);
}

TEST_F(DevServerOperations, LinkingAPlatformIdOwnedElsewhereOffersTheChoice) {
  ASSERT_EQ(Post("/change_nickname", Json{{"nickname", "Owner"}}), kOk);
  const Envelope linked = _client->Post(_client->UserPath("/add_auth"), Json{{"google_id", "g-1"}});
  ASSERT_EQ(linked.Code(), kOk);
  EXPECT_EQ(ReplySchema::Check(linked.Data()["user_info"], ReplySchema::UserInfo()), "");
  auto other = NewClient();
  ASSERT_EQ(other->SignIn("other-device").Code(), kOk);
  const Envelope taken = other->Post(other->UserPath("/add_auth"), Json{{"google_id", "g-1"}});
  ASSERT_EQ(taken.Code(), kExistUserData);
  // The refusal carries the data of the account that holds the id, so the client can show both
  // before the player chooses.
  EXPECT_EQ(taken.Data()["user_info"]["nickname"], "Owner");
  // Without a platform id there is nothing to link.
  EXPECT_EQ(other->Post(other->UserPath("/add_auth"), Json::object()).Code(), kBadRequest) << "a guest link";
  // Keeping the other account: the id moves, and signing in with it now lands on that account.
  ASSERT_EQ(
      other->Post(other->UserPath("/choose_auth"), Json{{"google_id", "g-1"}, {"choose_me", true}}).Code(),
      kOk);
  // The uuid is new to the server, so the google_id alone has to lead to the account.
  auto platform = NewClient();
  ASSERT_EQ(platform
                ->SignInWith(Json{{"google_id", "g-1"},
                                  {"version", "1.0.0"},
                                  {"uuid", "third-device"},
                                  {"device_os", "Android"},
                                  {"device_model", "phone"},
                                  {"device_name", "p"}})
                .Code(),
            kOk);
  EXPECT_EQ(platform->UserIdx(), other->UserIdx());
  // The achievement counts the linking. It is complete for the account that now holds the id,
  // though its own /add_auth was refused.
  EXPECT_EQ(platform->Get(platform->UserPath()).Data()["user_alltime_achievement"][0],
            (Json{{"achievement_idx", 201}, {"current", 1}, {"complete", true}, {"received", false}}))
      << "add_auth";
}

TEST_F(DevServerOperations, TutorialDoneAccountsOwnEverythingForBots) {
  // tutorialDone is part of the configuration a server is created with, so it takes a restart. The
  // client from SetUp still has the old port, hence the new one.
  RestartServer(true);
  auto bot = NewClient();
  ASSERT_EQ(bot->SignIn("bot-1").Code(), kOk);
  const Json user = bot->Get(bot->UserPath()).Data();
  EXPECT_EQ(user["user_tutorial"]["tutorial_step"], 3);
  for (const Json& tank : user["user_tanks_stats"]) EXPECT_EQ(tank["ticket"], -1);
  EXPECT_EQ(user["user_tank_skins"].size(), 24u);
  // The last tank with one of its skins, neither of them bought, must be ready for a match at
  // once.
  EXPECT_EQ(bot->Post(bot->UserPath("/play/begin"), Json{{"tank_idx", 6}, {"skin_idx", 23}}).Code(), kOk);
}

}  // namespace
}  // namespace devserver::test
