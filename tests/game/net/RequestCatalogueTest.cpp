/*
 * Drives the server operations through ServerManager against a test server and compares what
 * arrives with a table of expected requests. Catalogue() builds the table: each row holds a
 * callable that starts one operation and the method, path, body and request class it should
 * produce. The test runs the rows one after another on a shared NetTestBed, steps it until the
 * delegate has run, then reads the request back from the server. Requests, log capture and
 * counters start afresh for each row, so a row is judged on its own traffic alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/net/ServerManager.h"
#include "tests/game/net/NetTestBed.h"

namespace {

using nettest::NetTestBed;
using AUTHORIZE_ID_TYPE = ServerManager::AUTHORIZE_ID_TYPE;
using REFILL_TYPE = ServerManager::REFILL_TYPE;

// One row of the catalogue. The send member starts the operation and hands on the delegate; the
// other members are plain expectations, so a new operation needs a new row and no change to the
// test body.
struct Operation {
  // Shown by SCOPED_TRACE when a check fails, which is how a failure inside the shared loop is
  // tied to its row.
  std::string name;
  std::function<void(ServerManager&, ResponseDelegate)> send;
  std::string method;
  std::string path;
  std::string body;  // the plain JSON; empty: no body at all
  // Dotted name expected in the send log line. It is compared only for rows with a body, because a
  // request without one is expected to log no such line.
  std::string requestClass;
};

// Every operation of the catalogue as it reaches the server: method, path and the decrypted body,
// byte for byte (member order included).
std::vector<Operation> Catalogue() {
  // Shared tail of the three sign-in bodies. It has no opening brace but does end with the closing
  // one, so a row must put its own start, ending in a comma, in front: {"version":"1.0.3", plus
  // this tail is one complete object. Since the comparison is exact, the order of these members
  // matters.
  const std::string device =
      R"("uuid":"7f3a9c2e-guest-0001","device_os":"TestOS 1.0","device_model":"Model X","device_name":"Kim's phone"})";
  return {
      {"guest sign-in",
       [](ServerManager& m, ResponseDelegate d) {
         // A guest has no platform identifier, so the text passed here must not turn up in the
         // body, which starts directly with the version.
         m.Authorize(AUTHORIZE_ID_TYPE::GUEST, "ignored", "1.0.3", d);
       },
       "POST", "/auth", R"({"version":"1.0.3",)" + device, "WebProtocol.ToServer.Authorize"},
      {"google sign-in",
       [](ServerManager& m, ResponseDelegate d) {
         // The identifier type picks the member name: the same argument position gives google_id
         // here and gamecenter_id in the next row, in both cases ahead of the version.
         m.Authorize(AUTHORIZE_ID_TYPE::GOOGLE_ID, "g-1234", "1.0.3", d);
       },
       "POST", "/auth", R"({"google_id":"g-1234","version":"1.0.3",)" + device,
       "WebProtocol.ToServer.Authorize"},
      {"game-centre sign-in",
       [](ServerManager& m, ResponseDelegate d) {
         m.Authorize(AUTHORIZE_ID_TYPE::GAMECENTER_ID, "G:77", "1.0.3", d);
       },
       "POST", "/auth", R"({"gamecenter_id":"G:77","version":"1.0.3",)" + device,
       "WebProtocol.ToServer.Authorize"},
      {"guest link",
       [](ServerManager& m, ResponseDelegate d) {
         // Linking a guest gives an empty JSON object, not an empty body. The difference matters:
         // "{}" is still encrypted, sent as a form field and logged, while an empty string takes
         // the bodyless branch of the test.
         m.AddAuthorizePlatform(42, AUTHORIZE_ID_TYPE::GUEST, "x", d);
       },
       "POST", "/user/42/add_auth", "{}", "WebProtocol.ToServer.AddAuthorizePlatform"},
      {"google link",
       [](ServerManager& m, ResponseDelegate d) {
         m.AddAuthorizePlatform(42, AUTHORIZE_ID_TYPE::GOOGLE_ID, "g-1", d);
       },
       "POST", "/user/42/add_auth", R"({"google_id":"g-1"})", "WebProtocol.ToServer.AddAuthorizePlatform"},
      {"choose the other account",
       [](ServerManager& m, ResponseDelegate d) {
         // The flag travels as a JSON boolean after the identifier. This row and the next cover
         // both values, so a constant or inverted flag would fail one of them.
         m.ChooseAuthorize(42, AUTHORIZE_ID_TYPE::GAMECENTER_ID, "G:77", false, d);
       },
       "POST", "/user/42/choose_auth", R"({"gamecenter_id":"G:77","choose_me":false})",
       "WebProtocol.ToServer.ChooseAuth"},
      {"choose me",
       [](ServerManager& m, ResponseDelegate d) {
         m.ChooseAuthorize(42, AUTHORIZE_ID_TYPE::GOOGLE_ID, "g-1", true, d);
       },
       "POST", "/user/42/choose_auth", R"({"google_id":"g-1","choose_me":true})",
       "WebProtocol.ToServer.ChooseAuth"},
      {"user state", [](ServerManager& m, ResponseDelegate d) { m.GetUserInfo(42, d); }, "GET", "/user/42",
       "", "WebProtocol.ToServer.GetUserInfo"},
      {"configuration", [](ServerManager& m, ResponseDelegate d) { m.GetConfig(42, d); }, "GET", "/config/42",
       "", "WebProtocol.ToServer.GetConfig"},
      {"nickname with quotes, backslash and Korean",
       [](ServerManager& m, ResponseDelegate d) { m.ChangeNickanme(42, "탱크\"왕\\\n", d); }, "POST",
       "/user/42/change_nickname", R"({"nickname":"탱크\"왕\\\n"})", "WebProtocol.ToServer.ChangeNickname"},
      {"tutorial step", [](ServerManager& m, ResponseDelegate d) { m.StepTutorial(42, d); }, "POST",
       "/user/42/tutorial", "", "WebProtocol.ToServer.StepTutorial"},
      {"rank board page 3", [](ServerManager& m, ResponseDelegate d) { m.GetRankboard(42, 3, d); }, "GET",
       "/user/42/read_rank/3", "", "WebProtocol.ToServer.GetRankboard"},
      {"health check", [](ServerManager& m, ResponseDelegate d) { m.HealthCheck(42, d); }, "GET",
       "/user/42/health_check", "", "WebProtocol.ToServer.HealthCheck"},
      {"begin play", [](ServerManager& m, ResponseDelegate d) { m.BeginPlay(42, 3, 7, d); }, "POST",
       "/user/42/play/begin", R"({"tank_idx":3,"skin_idx":7})", "WebProtocol.ToServer.BeginPlay"},
      {"end play",
       [](ServerManager& m, ResponseDelegate d) {
         // Filled member by member and passed as the optional skill argument; it becomes the
         // nested object at the end of the body.
         SkillIdxCount skill;
         skill.skill_idx = 4;
         skill.count = 1;
         // The numbers are positional, so they are all different and a swapped pair shows up in
         // the body: 2 is the tank used, 3, 4, 5 and 6 are streak, woodbox, wood and lamp, 1 and 9
         // are big crown and crown, then come gold 350, duration 59, attack damage 1234 and
         // receive damage 987.
         m.EndPlay(42, 2, {TankIdxCount(1, 2), TankIdxCount(5, 1)}, 3, 4, 5, 6, 1, 9, 350, 59, 1234, 987,
                   skill, d);
       },
       "POST", "/user/42/play/end",
       R"({"use_tank_idx":2,"destroy_tank_idxes":[{"tank_idx":1,"count":2},{"tank_idx":5,"count":1}],)"
       R"("destroy_streak":3,"destroy_woodbox":4,"destroy_wood":5,"destroy_lamp":6,"big_crown":1,"crown":9,)"
       R"("gold":350,"duration":59,"attack_damage":1234,"receive_damage":987,"use_skill_idx":{"skill_idx":4,"count":1}})",
       "WebProtocol.ToServer.EndPlay"},
      {"end play without kills or skill",
       [](ServerManager& m, ResponseDelegate d) {
         // Empty input keeps its members: no kills gives an empty array and no skill gives null,
         // and the zero counters are written out too. Only the duration, 12, is non-zero, which
         // shows where it lands among the zeros.
         m.EndPlay(42, 1, {}, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, std::nullopt, d);
       },
       "POST", "/user/42/play/end",
       R"({"use_tank_idx":1,"destroy_tank_idxes":[],"destroy_streak":0,"destroy_woodbox":0,"destroy_wood":0,)"
       R"("destroy_lamp":0,"big_crown":0,"crown":0,"gold":0,"duration":12,"attack_damage":0,"receive_damage":0,)"
       R"("use_skill_idx":null})",
       "WebProtocol.ToServer.EndPlay"},
      {"open a normal chest", [](ServerManager& m, ResponseDelegate d) { m.GetBooty(42, 1, d); }, "POST",
       "/user/42/booty/1", "", "WebProtocol.ToServer.GetBooty"},
      {"chest ad reward", [](ServerManager& m, ResponseDelegate d) { m.BootyAds(42, d); }, "POST",
       "/user/42/booty_ads", "", "WebProtocol.ToServer.BootyAds"},
      {"double experience",
       [](ServerManager& m, ResponseDelegate d) { m.DoubleBonus(42, DoubleBonusType::EXP, d); }, "POST",
       "/user/42/double_bonus", R"({"type":0})", "WebProtocol.ToServer.DoubleBonus"},
      {"double gold",
       [](ServerManager& m, ResponseDelegate d) { m.DoubleBonus(42, DoubleBonusType::COIN, d); }, "POST",
       "/user/42/double_bonus", R"({"type":1})", "WebProtocol.ToServer.DoubleBonus"},
      {"refill by ad",
       [](ServerManager& m, ResponseDelegate d) { m.RefillTankTicket(42, 2, REFILL_TYPE::ADS, d); }, "POST",
       "/user/42/tank/2/ticket_refill", R"({"type":0})", "WebProtocol.ToServer.TankTicketRefill"},
      {"refill by ruby",
       [](ServerManager& m, ResponseDelegate d) { m.RefillTankTicket(42, 6, REFILL_TYPE::RUBY, d); }, "POST",
       "/user/42/tank/6/ticket_refill", R"({"type":1})", "WebProtocol.ToServer.TankTicketRefill"},
      {"upgrade skill", [](ServerManager& m, ResponseDelegate d) { m.UpgradeSkill(42, 5, d); }, "POST",
       "/user/42/skill/5/upgrade", "", "WebProtocol.ToServer.UpgradeSkill"},
      {"buy tank with ruby", [](ServerManager& m, ResponseDelegate d) { m.TankBuy(42, 4, MONEY::RUBY, d); },
       "POST", "/user/42/tank/4/buy/ruby", "", "WebProtocol.ToServer.TankBuy"},
      {"buy tank with gold", [](ServerManager& m, ResponseDelegate d) { m.TankBuy(42, 4, MONEY::GOLD, d); },
       "POST", "/user/42/tank/4/buy/gold", "", "WebProtocol.ToServer.TankBuy"},
      {"buy skin", [](ServerManager& m, ResponseDelegate d) { m.BuySkin(42, 12, d); }, "POST",
       "/user/42/skin/12/buy", "", "WebProtocol.ToServer.BuySkin"},
      {"gold pack", [](ServerManager& m, ResponseDelegate d) { m.ShopBuy(42, 3, "", d); }, "POST",
       "/user/42/shop/3", R"({"receipt":"","os":"TestOS 1.0"})", "WebProtocol.ToServer.ShopBuy"},
      {"achievement reward",
       [](ServerManager& m, ResponseDelegate d) { m.ReceiveAchievementReward(42, 9, d); }, "POST",
       "/user/42/achievement/9/receive", "", "WebProtocol.ToServer.ReceiveAchievementReward"},
      {"reservation reward", [](ServerManager& m, ResponseDelegate d) { m.ReceiveReservationReward(42, d); },
       "GET", "/user/42/reservation_reward_receive", "", "WebProtocol.ToServer.Reservation"},
  };
}

TEST(RequestCatalogueTest, EveryOperationReachesTheServerWithItsMethodPathAndExactBody) {
  // One bed serves the whole table, so the operations also have to work one after another on the
  // same manager.
  NetTestBed bed;
  for (const Operation& operation : Catalogue()) {
    SCOPED_TRACE(operation.name);
    // Drops the previous row's request; without this the check for exactly one request would fail
    // from the second row on.
    bed.Server().ClearRequests();
    // Created anew in each pass, so the check that a bodyless request logs no send line cannot be
    // upset by an earlier row that had a body.
    engine::LogCapture log;
    int calls = 0;
    // A starting value that differs from the expected 0, so a delegate that leaves the code unset
    // cannot pass.
    int code = -100;
    // The delegate refers to locals of this pass, so the reply has to arrive before the pass ends;
    // the stepping below sees to that.
    operation.send(bed.Manager(), [&](WebProtocol::Response& response) {
      ++calls;
      code = response.code;
    });
    // A fatal check: if no reply comes, the test stops here and the remaining rows are not run.
    ASSERT_TRUE(bed.StepUntil([&] { return calls > 0; }));
    // Gives a second, unwanted callback the chance to arrive before the calls are counted.
    bed.Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, 0);

    const auto requests = bed.Server().Requests();
    // Must be fatal, because taking the front of an empty vector is undefined.
    ASSERT_EQ(requests.size(), 1u);
    const testkit::GameServerRequest& request = requests.front();
    EXPECT_EQ(request.method, operation.method);
    EXPECT_EQ(request.path, operation.path);
    EXPECT_EQ(request.query, "");
    // Covers the GET operations and also POSTs without parameters, such as the tutorial step.
    if (operation.body.empty()) {
      EXPECT_EQ(request.body, "");
      EXPECT_FALSE(log.Contains("[[SendRequest]]"));
    } else {
      // One form field: the encrypted "request" with the encrypted body, both percent-encoded.
      ASSERT_EQ(request.fields.size(), 1u);
      EXPECT_EQ(request.fields.front().first, bed.Server().FieldName());
      EXPECT_EQ(request.plain, operation.body);
      EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
      // The helper gets just the opening brace and the byte length of the expected body; the full
      // content has already been compared through the decrypted text.
      EXPECT_TRUE(log.Contains("[[SendRequest]] ( " + operation.requestClass +
                               " ) send! : " + nettest::LoggedBody("{", operation.body.size())));
    }
    EXPECT_FALSE(request.HasHeader("Cookie"));
  }
}

}  // namespace
