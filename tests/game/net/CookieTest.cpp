/*
 * Drives sign-in against a scripted server and checks which cookie the client stores and sends
 * back. A case table feeds different Set-Cookie headers through one helper, which signs in, makes
 * a second request and returns the cookie that request carried. Further tests cover a reply that
 * is no envelope, an operation other than sign-in, and the store by itself. The store is a shared
 * singleton, so tests set or clear it before relying on its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/net/Cookie.h"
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

// Signs in with `reply` and then sends one more request; returns the "Cookie" header that later
// request carried (empty when none).
std::string SignInThenNextCookie(NetTestBed& bed, const ScriptedReply& reply, int& signInCalls) {
  bed.Server().Script("/auth", reply);
  Reply<ToClient::Authorize> signIn;
  bed.Manager().Authorize(ServerManager::AUTHORIZE_ID_TYPE::GUEST, "", "1.0.0", signIn.Delegate());
  EXPECT_TRUE(bed.StepUntil([&] { return signIn.calls > 0; }));
  // Extra frames let a repeated delivery arrive before the call count is copied out.
  bed.Settle();
  signInCalls = signIn.calls;
  // Drops the sign-in request, so that front() below is the GetUserInfo request.
  bed.Server().ClearRequests();
  int calls = 0;
  bed.Manager().GetUserInfo(7, [&](WebProtocol::Response&) { ++calls; });
  EXPECT_TRUE(bed.StepUntil([&] { return calls > 0; }));
  const auto requests = bed.Server().Requests();
  return requests.empty() ? "(none)" : requests.front().Header("Cookie");
}

ScriptedReply SignInReply(int code) {
  // Only code 0 carries a user index; an error code comes with null data.
  return ScriptedReply::Envelope(code, "", code == 0 ? Json::parse(R"({"user_idx":7})") : Json());
}

struct CookieCase {
  std::string name;
  ScriptedReply reply;
  std::string sentBack;  // the "Cookie" header of the next request; empty: none
  bool missingLine;      // "don't recevied cookie" is logged
};

TEST(CookieTest, TheSignInReplyDecidesTheCookieOfEveryLaterRequest) {
  const std::vector<CookieCase> table = {
      {"a single piece", SignInReply(0).WithHeader("Set-Cookie", "sid=abc123"), "sid=abc123", false},
      {"attributes are dropped, the first piece trimmed",
       SignInReply(0).WithHeader("Set-Cookie", "  sid=abc123 ; Path=/; HttpOnly; Max-Age=3600"), "sid=abc123",
       false},
      {"the header name in any case", SignInReply(0).WithHeader("set-cookie", "sid=lower"), "sid=lower",
       false},
      {"an error code with a valid envelope still replaces it",
       SignInReply(17).WithHeader("Set-Cookie", "sid=update"), "sid=update", false},
      {"no header empties the store", SignInReply(0), "", true},
      {"an empty first piece empties the store", SignInReply(0).WithHeader("Set-Cookie", " ; Path=/"), "",
       true},
  };
  for (const CookieCase& row : table) {
    SCOPED_TRACE(row.name);
    NetTestBed bed;
    // Starts from a filled store, so an empty result proves that the reply cleared it and not that
    // nothing was ever set.
    Cookie::GetSharedInstance().SetCookie("sid=previous");
    LogCapture log;
    int signInCalls = 0;
    // In the trimming row the header is cut at its first semicolon and loses the spaces around the
    // piece, leaving sid=abc123. In the last row only a space precedes the semicolon, so nothing
    // is left and the store is emptied.
    EXPECT_EQ(SignInThenNextCookie(bed, row.reply, signInCalls), row.sentBack);
    EXPECT_EQ(signInCalls, 1);
    EXPECT_EQ(Cookie::GetSharedInstance().IsSetCookie(), !row.sentBack.empty());
    EXPECT_EQ(log.Contains(LogLevel::Error, "don't recevied cookie"), row.missingLine);
    // The cookie is a credential: never in the log.
    if (!row.sentBack.empty()) {
      for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find(row.sentBack), std::string::npos);
    }
  }
}

TEST(CookieTest, AnInvalidSignInReplyLeavesTheStoredCookie) {
  NetTestBed bed;
  Cookie::GetSharedInstance().SetCookie("sid=previous");
  ScriptedReply broken;
  broken.text = "not an envelope";
  broken.WithHeader("Set-Cookie", "sid=new");
  int signInCalls = 0;
  // The text cannot be read as an envelope, so the new cookie that comes with it is ignored too;
  // the callback still runs once.
  EXPECT_EQ(SignInThenNextCookie(bed, broken, signInCalls), "sid=previous");
  EXPECT_EQ(signInCalls, 1);
}

TEST(CookieTest, OnlySignInRepliesTouchTheStore) {
  NetTestBed bed;
  Cookie::GetSharedInstance().SetCookie("sid=previous");
  // Offers a cookie on a successful reply, so only the kind of request can explain why it is
  // ignored.
  bed.Server().SetDefaultReply(ScriptedReply::Envelope(0, "", Json()).WithHeader("Set-Cookie", "sid=other"));
  int calls = 0;
  bed.Manager().StepTutorial(7, [&](WebProtocol::Response&) { ++calls; });
  ASSERT_TRUE(bed.StepUntil([&] { return calls > 0; }));
  EXPECT_EQ(Cookie::GetSharedInstance().GetCookie().at("Cookie"), "sid=previous");
}

TEST(CookieTest, TheStoreHoldsOneValueUnderCookie) {
  Cookie& cookie = Cookie::GetSharedInstance();
  cookie.ClearCookie();
  EXPECT_FALSE(cookie.IsSetCookie());
  cookie.SetCookie("a=1");
  cookie.SetCookie("b=2");
  ASSERT_EQ(cookie.GetCookie().size(), 1u);
  EXPECT_EQ(cookie.GetCookie().at("Cookie"), "b=2");
  cookie.ClearCookie();
  EXPECT_TRUE(cookie.GetCookie().empty());
  EXPECT_EQ(&cookie, &Cookie::GetSharedInstance());
}

}  // namespace
