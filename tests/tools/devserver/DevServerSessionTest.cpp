/*
 * Checks sign-in, sessions and refusals of the devserver: which cookie may reach which user's
 * paths, how malformed requests are answered, what the request log reveals, and how an old version
 * or a maintenance window blocks a client. The server is started before each test, and clients
 * sign in first and then send requests under the cookie they hold. Results are read from the code
 * inside the reply envelope. Tests that need other service settings write the content first and
 * then restart the server.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/FormBody.h"

namespace devserver::test {
namespace {

constexpr int kBadRequest = 1;
// kNotSignedIn means that the cookie leads to no live session; kWrongUser means that it does, but
// for another user than the one in the path.
constexpr int kNotSignedIn = 2;
constexpr int kWrongUser = 3;
constexpr int kUnknownOperation = 4;

class DevServerSession : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    // The server already runs when a test body begins, so a test that changes content has to call
    // RestartServer for it to take effect.
    StartServer();
  }
};

TEST_F(DevServerSession, AuthorizeHandsOutTheSignInCookie) {
  auto client = NewClient();
  const Envelope reply = client->SignIn("device-one");
  ASSERT_EQ(reply.Code(), 0);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.Data()["user_idx"].is_number_integer());
  ASSERT_EQ(reply.setCookie.rfind("VORRAK_SESSION=", 0), 0u) << reply.setCookie;
  // Without attributes after a semicolon, the value can be sent back as a Cookie header just as it
  // came.
  EXPECT_EQ(reply.setCookie.find(';'), std::string::npos) << "one name=value piece";
  EXPECT_EQ(client->Get(client->UserPath()).Code(), 0);
}

TEST_F(DevServerSession, TheSameGuestIdKeepsItsAccount) {
  auto first = NewClient();
  auto again = NewClient();
  auto other = NewClient();
  ASSERT_EQ(first->SignIn("device-one").Code(), 0);
  ASSERT_EQ(again->SignIn("device-one").Code(), 0);
  ASSERT_EQ(other->SignIn("device-two").Code(), 0);
  EXPECT_EQ(first->UserIdx(), again->UserIdx());
  EXPECT_NE(first->UserIdx(), other->UserIdx());
  EXPECT_NE(first->Cookie(), again->Cookie());
  // The second sign-in replaced the first session.
  EXPECT_EQ(first->Get(first->UserPath()).Code(), kNotSignedIn);
  EXPECT_EQ(again->Get(again->UserPath()).Code(), 0);
}

TEST_F(DevServerSession, RequestsWithoutTheirOwnCookieAreRefused) {
  auto alice = NewClient();
  auto bob = NewClient();
  ASSERT_EQ(alice->SignIn("alice").Code(), 0);
  ASSERT_EQ(bob->SignIn("bob").Code(), 0);
  const std::string alicePath = alice->UserPath();
  // The first three rows have no live session, and the next two use Bob's valid one on Alice's
  // paths. The last row shows that the path itself works, so the refusals come from the cookie
  // alone.
  const struct {
    const char* name;
    std::string cookie;
    std::string path;
    int code;
  } cases[] = {
      {"no cookie", "", alicePath, kNotSignedIn},
      {"unknown token", "VORRAK_SESSION=" + std::string(32, 'a'), alicePath, kNotSignedIn},
      {"malformed token", "VORRAK_SESSION=../../etc", alicePath, kNotSignedIn},
      {"another user's path", bob->Cookie(), alicePath, kWrongUser},
      {"another user's config", bob->Cookie(), "/config/" + std::to_string(alice->UserIdx()), kWrongUser},
      {"own path", alice->Cookie(), alicePath, 0},
  };
  auto probe = NewClient();
  for (const auto& c : cases) {
    probe->SetCookie(c.cookie);
    const Envelope get = probe->Get(c.path);
    // Even a refusal must decode as an envelope; without one there is no code or data to compare.
    ASSERT_TRUE(get.json.has_value()) << c.name;
    EXPECT_EQ(get.Code(), c.code) << c.name;
    EXPECT_EQ(get.status, 200) << c.name;
    if (c.code != 0) {
      EXPECT_TRUE(get.Data().is_null()) << c.name << ": refusals carry no data";
    }
  }
  // A refused change changes nothing.
  probe->SetCookie(bob->Cookie());
  EXPECT_EQ(probe->Post(alicePath + "/change_nickname", Json{{"nickname", "Mallory"}}).Code(), kWrongUser);
  // Read through Alice's own session, since the refusal code alone would not show whether the name
  // had been written.
  EXPECT_NE(alice->Get(alicePath).Data()["user_info"]["nickname"], "Mallory");
}

TEST_F(DevServerSession, GarbageGetsAnErrorEnvelopeAndTheServerCarriesOn) {
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("device").Code(), 0);
  const std::string path = client->UserPath("/change_nickname");
  // The field name is itself encrypted Base64 and needs percent-encoding. With the right name in
  // front, a case fails at its value and not at the name.
  const std::string field = FormBody::Encode(client->Codec().FieldName()) + "=";
  // The first two rows lack the expected field name, and the next two have it with an unreadable
  // value. The 64 letters decode to 48 bytes, three whole AES blocks, so that row is not refused
  // for its length.
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"not a form", "\x01\x02\xff garbage"},
      {"plain JSON", "request=%7B%22nickname%22%3A%22x%22%7D"},
      {"not Base64", field + "%%%"},
      {"wrong key", field + FormBody::Encode(std::string(64, 'A'))},
      {"no body", ""},
  };
  // The client is signed in and the path is valid, which leaves the body as the only reason for a
  // refusal.
  for (const auto& c : cases) {
    const Envelope reply = client->PostRaw(path, c.body);
    ASSERT_TRUE(reply.json.has_value()) << c.name;
    EXPECT_EQ(reply.Code(), kBadRequest) << c.name;
  }
  const struct {
    const char* name;
    Json body;
  } objects[] = {
      {"missing member", Json::object()},
      {"wrong kind", Json{{"nickname", 5}}},
      {"null", Json{{"nickname", nullptr}}},
  };
  // Post encrypts these bodies properly, so they get past the decoding and are refused for their
  // members.
  for (const auto& c : objects) EXPECT_EQ(client->Post(path, c.body).Code(), kBadRequest) << c.name;
  // The JSON library keeps 1.0 as a float, and the server does not round it to an index.
  EXPECT_EQ(client->Post(client->UserPath("/play/begin"), Json{{"tank_idx", 1.0}, {"skin_idx", 1}}).Code(),
            kBadRequest)
      << "an integer written as a float";
  EXPECT_EQ(client->Get(client->UserPath()).Code(), 0) << "still serving";
}

TEST_F(DevServerSession, UnknownOperationsAndWrongMethodsGetCodeFour) {
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("device").Code(), 0);
  EXPECT_EQ(client->Get("/nothing/here").Code(), kUnknownOperation);
  // A known path with the wrong method gets the same code as an unknown path.
  EXPECT_EQ(client->Get("/auth").Code(), kUnknownOperation);
  EXPECT_EQ(client->Post(client->UserPath()).Code(), kUnknownOperation);
  // Here the path fits a pattern but its number does not parse: abc has no digits, and the row of
  // nines is longer than the 19 digits of the largest signed 64-bit integer. The second one gets
  // kBadRequest and not kWrongUser, so it is refused before users are compared.
  EXPECT_EQ(client->Get(client->UserPath("/read_rank/abc")).Code(), kBadRequest);
  EXPECT_EQ(client->Get("/user/99999999999999999999999").Code(), kBadRequest);
}

TEST_F(DevServerSession, TheRequestLogNamesTheOperationButNoSecret) {
  // The capture must exist before the first request, or the sign-in line would be missed.
  engine::LogCapture log;
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("secret-device-uuid").Code(), 0);
  ASSERT_EQ(client->Post(client->UserPath("/change_nickname"), Json{{"nickname", "Visible"}}).Code(), 0);
  EXPECT_TRUE(log.Contains("POST /auth code 0"));
  // The log has the route pattern in place of the real path, which keeps the user's number out of
  // it.
  EXPECT_TRUE(log.Contains("POST /user/{user_idx}/change_nickname code 0"));
  // Only the part after the equals sign is secret; the cookie's name may appear in a log.
  const std::string token = client->Cookie().substr(client->Cookie().find('=') + 1);
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.message.find("secret-device-uuid"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("Visible"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("/user/" + std::to_string(client->UserIdx())), std::string::npos)
        << line.message;
  }
}

TEST_F(DevServerSession, AnOldAppVersionMustUpdate) {
  CopyContent();
  WriteContent("service.json", R"({"min_version": "2.0", "maintenance": [], "patch_note": []})");
  RestartServer();
  auto client = NewClient();
  const Envelope reply = client->SignIn("device", "1.9.9");
  EXPECT_EQ(reply.Code(), 17);
  // A refused sign-in must not leave the client with a session.
  EXPECT_TRUE(reply.setCookie.empty());
  // The two-part minimum 2.0 admits 2.0.0, so a missing part counts as zero. A version that is not
  // a number is a bad request, not an old version.
  EXPECT_EQ(client->SignIn("device", "2.0.0").Code(), 0);
  EXPECT_EQ(client->SignIn("device", "two").Code(), kBadRequest);
}

TEST_F(DevServerSession, MaintenanceAnswersEveryRequestWithItsWindow) {
  CopyContent();
  WriteContent("service.json", R"({"min_version": "0.0.0",
    "maintenance": [{"begin_at": "2024-03-01T09:00:00Z", "end_at": "2024-03-01T11:00:00Z"}], "patch_note": []})");
  RestartServer();
  auto client = NewClient();
  const Envelope reply = client->SignIn("device");
  EXPECT_EQ(reply.Code(), 26);
  // Both values are seconds from the server's present time, negative for the past. The clock
  // stands at 10:00, so 09:00 gives -3600 and 11:00 gives 3600.
  EXPECT_EQ(reply.Data()["maintenance"]["begin_second"], -3600);
  EXPECT_EQ(reply.Data()["maintenance"]["end_second"], 3600);
  // This moves the clock to exactly 11:00, the first second outside the window.
  _clock.Advance(3600);
  EXPECT_EQ(client->SignIn("device").Code(), 0) << "over at its end";
}

}  // namespace
}  // namespace devserver::test
