/*
 * Tests a single request's whole trip: building, encrypting, sending, reading the reply and
 * closing the transport. Most tests go through the ServerManager of a NetTestBed with a scripted
 * server reply, start a request, step until the delegate has run and then inspect the response,
 * the log or the captured request. The others use a WebProtocolManager directly, to set its
 * encryption or to reach cases the manager does not expose. The scripted reply must be set before
 * stepping begins, since the answer is served while the bed runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/Cookie.h"
#include "game/net/Encoder.h"
#include "game/net/NetSettings.h"
#include "game/net/WebProtocolManager.h"
#include "game/net/protocol/GetUserInfo.h"
#include "game/net/protocol/SignInMessages.h"
#include "tests/game/net/NetTestBed.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using nettest::NetTestBed;
using nettest::Reply;
using platform::json::Json;
using testkit::ScriptedReply;
namespace ToClient = WebProtocol::ToClient;

// Sets nothing but the text, so malformed replies can be scripted that the envelope builder would
// not produce.
ScriptedReply Plain(std::string text) {
  ScriptedReply reply;
  reply.text = std::move(text);
  return reply;
}

// Keeps a well-formed success envelope under the given HTTP status. Any failure is then due to the
// status alone, not to a body that cannot be read.
ScriptedReply Status(int status) {
  ScriptedReply reply = ScriptedReply::Envelope(0, "", nettest::LoadFixture("get_user_info_data.json"));
  reply.status = status;
  return reply;
}

// Takes the reply by value and returns the changed copy, so it can wrap any of the other builders
// inside a table row.
ScriptedReply Unencrypted(ScriptedReply reply) {
  reply.encrypt = false;
  return reply;
}

// The data part of a maintenance reply. The values 60 and 3660 are read back in the maintenance
// test below.
Json Maintenance() {
  return Json::parse(R"({"maintenance":{"begin_second":60,"end_second":3660}})");
}

// One scripted reply with the code, message and warning it must lead to. The expected code is what
// the delegate sees, which can differ from the code in the reply: an envelope with code 26 and no
// record is expected to give -1.
struct FailureCase {
  std::string name;
  ScriptedReply reply;
  int code;
  std::string message;  // empty: the HTTP client's own (non-empty) text
  std::string warning;  // the warning line's beginning; empty: none
};

// What a GetUserInfo request hands its delegate for each kind of reply.
std::vector<FailureCase> FailureTable() {
  // Shared by the rows whose reply arrives but cannot be used. It is a beginning only, so whatever
  // follows it in the log line is not compared.
  const std::string invalid = "[[AsyncProtocol]] ERROR : invalid response data";
  return {
      {"HTTP 500", Status(500), -1, "", "[[AsyncProtocol]] ERROR "},
      {"HTTP 404", Status(404), -1, "", "[[AsyncProtocol]] ERROR "},
      {"reply that does not decrypt", Unencrypted(Plain("bm90IGEgY2lwaGVy")), -1, "invalid response data",
       invalid},
      {"plain JSON while encryption is on", Unencrypted(ScriptedReply::Envelope(0, "", Json())), -1,
       "invalid response data", invalid},
      {"not JSON", Plain("{\"code\":0,"), -1, "invalid response data", invalid},
      {"a JSON array", Plain("[0,\"\",null]"), -1, "invalid response data", invalid},
      {"no code", Plain(R"({"message":"","data":null})"), -1, "invalid response data", invalid},
      {"no message", Plain(R"({"code":0,"data":null})"), -1, "invalid response data", invalid},
      {"no data", Plain(R"({"code":0,"message":""})"), -1, "invalid response data", invalid},
      {"code as text", Plain(R"({"code":"0","message":"","data":null})"), -1, "invalid response data",
       invalid},
      {"data of another kind", Plain(R"({"code":0,"message":"","data":5})"), -1, "invalid response data",
       invalid},
      {"success with data the parser cannot read",
       ScriptedReply::Envelope(0, "ok", Json::parse(R"({"user_info":{}})")), -1, "invalid response data",
       invalid},
      {"maintenance without its record", ScriptedReply::Envelope(26, "down", Json()), -1,
       "invalid response data", invalid},
      {"success with null data", ScriptedReply::Envelope(0, "ok", Json()), 0, "ok", ""},
      {"update needed",
       ScriptedReply::Envelope(17, "update", nettest::LoadFixture("get_user_info_data.json")), 17, "update",
       ""},
      {"maintenance", ScriptedReply::Envelope(26, "down", Maintenance()), 26, "down", ""},
  };
}

TEST(TransportTest, EachKindOfReplyGivesItsCodeWithTheDelegateCalledOnce) {
  NetTestBed bed;
  for (const FailureCase& row : FailureTable()) {
    SCOPED_TRACE(row.name);
    // Replaces the reply of the row before; the bed and its server stay the same for the whole
    // table.
    bed.Server().SetDefaultReply(row.reply);
    LogCapture log;
    Reply<ToClient::GetUserInfo> reply;
    bed.Manager().GetUserInfo(42, reply.Delegate());
    ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
    bed.Settle();
    EXPECT_EQ(reply.calls, 1);
    // The transport must be gone after failures as well as successes, otherwise one would be left
    // behind per request.
    EXPECT_FALSE(bed.TransportAlive());
    // Fatal, since the next line dereferences the stored response.
    ASSERT_TRUE(reply.response);
    const ToClient::GetUserInfo& response = *reply.response;
    EXPECT_EQ(response.code, row.code);
    // The text of an HTTP failure belongs to the HTTP client and may vary, so it is only required
    // to exist.
    if (row.message.empty()) {
      EXPECT_FALSE(response.message.empty());
    } else {
      EXPECT_EQ(response.message, row.message);
    }
    // Rows without an expected warning include codes 17 and 26: a well-formed refusal by the
    // server is not logged as a transport error.
    if (row.warning.empty()) {
      EXPECT_FALSE(log.Contains(LogLevel::Warning, "[[AsyncProtocol]] ERROR"));
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, row.warning));
    }
    // Only a success with data fills the message's own fields; a failure never leaves half a reply.
    EXPECT_FALSE(response.userInfo.has_value());
    EXPECT_TRUE(response.userTankStats.empty());
    // Holds for code 17 too, although that reply carries full user data: the data is not kept when
    // the code is not a success.
    EXPECT_FALSE(response.rawData.has_value());
    // Compares with the expected code, not the sent one, so the code 26 reply lacking its record,
    // which ends as -1, must leave this empty.
    EXPECT_EQ(response.maintenance.has_value(), row.code == 26);
  }
}

TEST(TransportTest, HttpFailureWarningCarriesTheErrorAndBothFlags) {
  NetTestBed bed;
  bed.Server().SetDefaultReply(Status(503));
  LogCapture log;
  Reply<ToClient::GetUserInfo> reply;
  bed.Manager().GetUserInfo(42, reply.Delegate());
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  // The expected line is built from the message the delegate received, so log and response have to
  // carry the same text. An HTTP status failure prints False and then True; the connection failure
  // in the next test prints them the other way round.
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[[AsyncProtocol]] ERROR " + reply.response->message + " | False | True"));
}

TEST(TransportTest, NoConnectionIsANetworkErrorWithCodeMinusOne) {
  NetTestBed bed;
  // Points the manager at a loopback port where the bed's server is not listening, so the request
  // fails before there is an HTTP status.
  bed.Manager().SetConnectURL("http://127.0.0.1:1");
  LogCapture log;
  Reply<ToClient::GetUserInfo> reply;
  bed.Manager().GetUserInfo(42, reply.Delegate());
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  bed.Settle();
  EXPECT_EQ(reply.calls, 1);
  EXPECT_EQ(reply.response->code, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, " | True | False"));
}

TEST(TransportTest, SuccessParsesTheDataAndCodeEightIsReadLikeSuccess) {
  NetTestBed bed;
  const Json data = Json::parse(
      R"({"user_info":{"battle_tag":"0042","nickname":"Other","nickname_ticket":0,"ruby":1,"gold":2}})");
  // Both codes must parse the data and still reach the delegate unchanged: 8 is not turned into 0.
  for (int code : {0, 8}) {
    SCOPED_TRACE(code);
    bed.Server().SetDefaultReply(ScriptedReply::Envelope(code, "m", data));
    Reply<ToClient::AddAuthorizePlatform> reply;
    bed.Manager().AddAuthorizePlatform(42, ServerManager::AUTHORIZE_ID_TYPE::GOOGLE_ID, "g",
                                       reply.Delegate());
    ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
    EXPECT_EQ(reply.response->code, code);
    // Fatal, because the nickname check reads through the optional.
    ASSERT_TRUE(reply.response->userInfo.has_value());
    EXPECT_EQ(reply.response->userInfo->nickname, "Other");
    // The raw data is the whole data object as sent, not just the part the message understands. An
    // empty optional would compare unequal, so this also proves it is set.
    EXPECT_EQ(reply.response->rawData, data);
  }
}

TEST(TransportTest, MaintenanceFillsTheRecordAndLeavesTheMessageFieldsAsConstructed) {
  NetTestBed bed;
  bed.Server().SetDefaultReply(ScriptedReply::Envelope(26, "maintenance", Maintenance()));
  Reply<ToClient::Authorize> reply;
  bed.Manager().Authorize(ServerManager::AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", reply.Delegate());
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  ASSERT_TRUE(reply.response->maintenance.has_value());
  EXPECT_EQ(reply.response->maintenance->begin_second, 60);
  EXPECT_EQ(reply.response->maintenance->end_second, 3660);
  // Still the constructed value: the data of a maintenance reply is not read as sign-in data.
  EXPECT_EQ(reply.response->user_idx, 0);
}

TEST(TransportTest, LogLinesNameTheMessagesTheUrlAndTheDuration) {
  NetTestBed bed;
  bed.Server().SetDefaultReply(ScriptedReply::Envelope(0, "", Json::parse(R"({"user_idx":7})")));
  LogCapture log;
  Reply<ToClient::Authorize> reply;
  bed.Manager().Authorize(ServerManager::AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", reply.Delegate());
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  EXPECT_EQ(reply.response->user_idx, 7);
  // Guards the index into the request list used for the next check.
  ASSERT_EQ(bed.Server().Requests().size(), 1u);
  // The length comes from the body the server decrypted, so the test need not spell out the device
  // members that follow the version.
  EXPECT_TRUE(
      log.Contains("[[SendRequest]] ( WebProtocol.ToServer.Authorize ) send! : " +
                   nettest::LoggedBody("{\"version\":\"1.0.0\"", bed.Server().Requests()[0].plain.size())));
  // Ends just before the measured time, which differs from run to run.
  EXPECT_TRUE(
      log.Contains("[[AsyncProtocol]] " + bed.Server().BaseUrl() + "/auth Request end : duration : "));
  // The decrypted reply, envelope included, in the compact form in which it is expected to be
  // logged.
  const std::string received = R"({"code":0,"message":"","data":{"user_idx":7}})";
  EXPECT_TRUE(log.Contains("[[ProcessResponse]] ( WebProtocol.ToClient.Authorize ) received! : " +
                           nettest::LoggedBody(received, received.size())));
}

TEST(TransportTest, CredentialsNeverReachTheLog) {
  NetTestBed bed;
  // The reply repeats a uuid, so that the received side is tested for masking as well as the sent
  // side.
  bed.Server().SetDefaultReply(
      ScriptedReply::Envelope(0, "", Json::parse(R"({"user_idx":7,"uuid":"echoed-secret"})")));
  LogCapture log;
  int calls = 0;
  // Shared by both requests, which are in flight together; the test waits for a count of 2 before
  // it reads the log.
  const auto count = [&](WebProtocol::Response&) { ++calls; };
  bed.Manager().Authorize(ServerManager::AUTHORIZE_ID_TYPE::GOOGLE_ID, "google-secret", "1.0.0", count);
  bed.Manager().ShopBuy(42, 3, "receipt-secret", count);
  ASSERT_TRUE(bed.StepUntil([&] { return calls == 2; }));
  // Looks through the captured lines whatever their level or tag, so a secret leaking through an
  // unrelated message is found too.
  for (const engine::LogLine& line : log.Lines()) {
    for (const char* secret :
         {nettest::kUuid, nettest::kDeviceName, "google-secret", "receipt-secret", "echoed-secret"}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
  if (!LogRedaction::kDevelopmentBuild) return;  // the other builds write no body at all
  // Masking replaces the value and keeps the member, so the log still shows the shape of the
  // request. The system and model stay readable; the identifier, uuid and device name do not.
  EXPECT_TRUE(log.Contains(R"({"google_id":"***","version":"1.0.0","uuid":"***","device_os":"TestOS 1.0",)"
                           R"("device_model":"Model X","device_name":"***"})"));
  EXPECT_TRUE(log.Contains(R"({"receipt":"***","os":"TestOS 1.0"})"));
  EXPECT_TRUE(log.Contains(R"("data":{"user_idx":7,"uuid":"***"})"));
}

TEST(TransportTest, TheFieldNameIsTheSameForEveryRequestAndFollowsTheKey) {
  NetTestBed bed;
  int calls = 0;
  const auto count = [&](WebProtocol::Response&) { ++calls; };
  bed.Manager().BeginPlay(42, 1, 1, count);
  bed.Manager().ChangeNickanme(42, "a", count);
  ASSERT_TRUE(bed.StepUntil([&] { return calls == 2; }));
  const auto requests = bed.Server().Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Two operations with different bodies must share one field name, so the name cannot depend on
  // the content. Using at makes a request without fields throw instead of reading out of bounds.
  EXPECT_EQ(requests[0].fields.at(0).first, requests[1].fields.at(0).first);
  EXPECT_EQ(requests[0].fields.at(0).first, Encoder::AES_encrypt("request"));
  // The key and the vector are replaced one at a time in the two checks below, so each is shown to
  // affect the name by itself.
  const auto* settings = NetSettings::Get();
  EXPECT_NE(Encoder::AES_encrypt("request", "0123456789abcdef0123456789abcdef", settings->EncoderIv()),
            requests[0].fields.at(0).first);
  EXPECT_NE(Encoder::AES_encrypt("request", settings->EncoderKey(), "0123456789abcdef"),
            requests[0].fields.at(0).first);
}

TEST(TransportTest, TheHttpExchangeHasTheTimeOutAndTheCookieHeaders) {
  NetTestBed bed;
  Cookie::GetSharedInstance().SetCookie("sid=abc");
  WebProtocolManager* transport = WebProtocolManager::Instance();
  // Set by hand, because this test gets its transport directly and not through the manager.
  transport->SetIsEncrypt(true);
  auto request = std::make_unique<WebProtocol::ToServer::GetUserInfo>();
  // Initialised before the transport takes ownership; after the move below the local pointer is
  // empty.
  request->Init();
  transport->SetRequest(std::move(request));
  // Builds the exchange without sending it, so nothing has to listen at the address.
  const platform::http::HttpRequest get = transport->MakeHttpRequest("http://127.0.0.1:9/user/1", "");
  EXPECT_EQ(get.timeout, std::chrono::seconds(10));
  EXPECT_EQ(get.method, platform::http::HttpRequest::Method::Get);
  // Exactly one header: a GET with an empty body carries the cookie and no content type.
  ASSERT_EQ(get.headers.size(), 1u);
  EXPECT_EQ(get.headers[0], (std::pair<std::string, std::string>("Cookie", "sid=abc")));
  // Nothing was sent, so no reply will close this transport and the test destroys its object
  // itself.
  engine::Destroy(&transport->GetGameObject());
}

TEST(TransportTest, WithoutEncryptionTheFieldIsNamedRequestAndTravelsInTheClear) {
  NetTestBed bed;
  // The reply has to be in the clear as well, because a transport without encryption does not
  // decrypt what it receives.
  bed.Server().SetDefaultReply(Unencrypted(ScriptedReply::Envelope(0, "", Json::parse(R"({"user_idx":5})"))));
  WebProtocolManager* transport = WebProtocolManager::Instance();
  Reply<ToClient::Authorize> reply;
  // The transport is used as created, without switching encryption on. The message is
  // default-constructed, which is why the version checked below is empty.
  ASSERT_TRUE(transport->SendRequest(bed.Server().BaseUrl(),
                                     std::make_unique<WebProtocol::ToServer::Authorize>(), reply.Delegate()));
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  EXPECT_EQ(reply.response->user_idx, 5);
  const auto requests = bed.Server().Requests();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].fields.size(), 1u);
  EXPECT_EQ(requests[0].fields[0].first, "request");
  // A result of 0 from a search limited to position 0 means the text starts with this. The rest of
  // the body is left out of the comparison.
  EXPECT_EQ(requests[0].fields[0].second.rfind("{\"version\":\"\",\"uuid\":", 0), 0u);
}

TEST(TransportTest, ASecondSendOnOneTransportIsRefused) {
  NetTestBed bed;
  WebProtocolManager* transport = WebProtocolManager::Instance();
  transport->SetIsEncrypt(true);
  Reply<ToClient::GetUserInfo> first;
  Reply<ToClient::GetUserInfo> second;
  LogCapture log;
  // The transport now belongs to this request. The two sends that follow must be turned down by
  // their return value, without disturbing it.
  EXPECT_TRUE(transport->SendRequest(
      bed.Server().BaseUrl(), std::make_unique<WebProtocol::ToServer::GetUserInfo>(), first.Delegate()));
  EXPECT_FALSE(transport->SendRequest(
      bed.Server().BaseUrl(), std::make_unique<WebProtocol::ToServer::GetUserInfo>(), second.Delegate()));
  // A null message is refused in the same way, without being dereferenced.
  EXPECT_FALSE(transport->SendRequest(bed.Server().BaseUrl(), nullptr, second.Delegate()));
  ASSERT_TRUE(bed.StepUntil([&] { return first.calls > 0; }));
  // Leaves time for a refused delegate to run by mistake before the counts are compared.
  bed.Settle();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

TEST(TransportTest, WithoutADelegateTheReplyIsNotReadAndTheTransportCloses) {
  NetTestBed bed;
  // The reply offers a new cookie, so the test can tell whether its headers were taken over.
  bed.Server().SetDefaultReply(
      ScriptedReply::Envelope(0, "", Json::parse(R"({"user_idx":5})")).WithHeader("Set-Cookie", "sid=new"));
  Cookie::GetSharedInstance().SetCookie("sid=old");
  LogCapture log;
  WebProtocolManager* transport = WebProtocolManager::Instance();
  transport->SetIsEncrypt(true);
  transport->SendRequest(bed.Server().BaseUrl(), std::make_unique<WebProtocol::ToServer::Authorize>(),
                         nullptr);
  // With no delegate there is no callback to count, so the error line marks the arrival of the
  // reply.
  ASSERT_TRUE(bed.StepUntil([&] { return log.Contains(LogLevel::Error, "response delegate is null"); }));
  bed.Settle();
  EXPECT_FALSE(bed.TransportAlive());
  // The old cookie remains: the missing delegate ends the handling before the reply's headers are
  // stored, just as no received line is logged.
  EXPECT_EQ(Cookie::GetSharedInstance().GetCookie().at("Cookie"), "sid=old");
  EXPECT_FALSE(log.Contains("[[ProcessResponse]]"));
}

TEST(TransportTest, ARequestInFlightSurvivesASceneLoad) {
  NetTestBed bed;
  bed.Sim().World().Scenes().Register("Next", [] {});
  Reply<ToClient::GetUserInfo> reply;
  bed.Manager().GetUserInfo(42, reply.Delegate());
  // Requested right after the send and before the bed is stepped, so the scene changes while the
  // reply is still outstanding.
  bed.Sim().World().Scenes().LoadScene("Next");
  ASSERT_TRUE(bed.StepUntil([&] { return reply.calls > 0; }));
  EXPECT_EQ(reply.response->code, 0);
}

// A screen that is gone when its reply lands is not called back; the transport still closes.
TEST(TransportTest, ABoundDelegateDoesNotRunOnceItsOwnerIsDestroyed) {
  NetTestBed bed;
  // An empty component is enough here, since the binding needs nothing but an owner that can be
  // destroyed.
  struct Screen : engine::Component {};
  Screen* screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
  int calls = 0;
  bed.Manager().GetUserInfo(
      42, ResponseDelegate::BoundTo(screen, [&](Screen&, WebProtocol::Response&) { ++calls; }));
  // The owner goes before the bed is stepped, and so before the reply can be delivered.
  engine::Destroy(&screen->GetGameObject());
  // The callback must not run, so it cannot end the wait. A request seen by the server together
  // with a closed transport shows that the exchange took place and is over.
  ASSERT_TRUE(bed.StepUntil([&] { return bed.Server().RequestCount() > 0 && !bed.TransportAlive(); }));
  EXPECT_EQ(calls, 0);

  // The counterpart with a living owner. It shows that a bound delegate does run, so the zero
  // above comes from the destroyed owner and not from a binding that does nothing.
  Screen* live = engine::GameObject::Create("Screen")->AddComponent<Screen>();
  bed.Manager().GetUserInfo(42, ResponseDelegate::BoundTo(live, [&](Screen& s, WebProtocol::Response&) {
                              // The callback is handed the very component it was bound to.
                              EXPECT_EQ(&s, live);
                              ++calls;
                            }));
  ASSERT_TRUE(bed.StepUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
