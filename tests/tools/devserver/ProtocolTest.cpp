/*
 * Tests the protocol pieces of the devserver directly, without a server: form decoding, the
 * encrypted request and reply envelope, session cookies and route matching. A request body is a
 * form with one field whose name and value are both encrypted, so the codec tests build on the
 * form rules checked first. Malformed input is expected back as an empty optional, a status, an
 * empty token or a null route, not as an exception.
 */
#include <gtest/gtest.h>

#include "platform/crypto/AesCbc.h"
#include "platform/json/JsonText.h"
#include "tools/devserver/EnvelopeCodec.h"
#include "tools/devserver/FormBody.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/SessionStore.h"

namespace devserver {
namespace {

using platform::json::Json;

constexpr const char* kKey = "7c19b5ae63d4f80b2e95c1a7d3604fb8";
constexpr const char* kIv = "c3e19f57b0d2a684";

TEST(DevServerFormBody, DecodesPercentEscapesAndKeepsPlusSigns) {
  // Hex digits count in either case, so %3D and %3d both give an equals sign.
  EXPECT_EQ(FormBody::Decode("a%2Bb%3D%3d"), "a+b==");
  // Ordinary form decoding turns a plus into a space. Here it stays, because Base64 values contain
  // it.
  EXPECT_EQ(FormBody::Decode("a+b"), "a+b");
  // An escape needs exactly two hex digits after the percent sign; anything less fails the whole
  // text.
  for (const char* bad : {"%", "%4", "%zz", "abc%"}) EXPECT_FALSE(FormBody::Decode(bad).has_value()) << bad;
  // The empty piece between the two ampersands is skipped and not counted as a field.
  const auto fields = FormBody::Parse("x=1&&y=%41");
  ASSERT_TRUE(fields.has_value());
  ASSERT_EQ(fields->size(), 2u);
  EXPECT_EQ((*fields)[1], std::make_pair(std::string("y"), std::string("A")));
  EXPECT_EQ(FormBody::Decode(FormBody::Encode("a+b/c= d")), "a+b/c= d");
}

TEST(DevServerEnvelopeCodec, FieldNameIsTheEncryptedWordRequest) {
  const EnvelopeCodec codec(kKey, kIv);
  EXPECT_EQ(codec.FieldName(), platform::crypto::AesCbc::EncryptToBase64("request", kKey, kIv));
  // Only the IV differs. CBC mixes it into the first block, so the same word encrypts to another
  // name, and client and server must agree on both key and IV.
  EXPECT_NE(EnvelopeCodec(kKey, "0123456789abcdef").FieldName(), codec.FieldName());
}

TEST(DevServerEnvelopeCodec, DecodesWhatTheClientSends) {
  const EnvelopeCodec codec(kKey, kIv);
  const auto body = codec.DecodeRequest(codec.EncodeRequest(R"({"tank_idx":3,"skin_idx":7})"));
  ASSERT_EQ(body.status, EnvelopeCodec::BodyStatus::Ok);
  EXPECT_EQ(body.object["skin_idx"], 7);
  // A client that forgot to percent-encode "+" in the Base64 value still gets through.
  std::string cipher;
  // Whether a ciphertext contains a plus depends on the content, so the number goes up until one
  // does.
  for (int i = 0; cipher.find('+') == std::string::npos; ++i) {
    cipher = platform::crypto::AesCbc::EncryptToBase64("{\"n\":" + std::to_string(i) + "}", kKey, kIv);
  }
  // The name is encoded but the value is sent raw, so this passes only while Decode leaves the
  // plus alone.
  EXPECT_EQ(codec.DecodeRequest(FormBody::Encode(codec.FieldName()) + "=" + cipher).status,
            EnvelopeCodec::BodyStatus::Ok);
  // An empty body has a status of its own, so an operation that takes no body can be told apart
  // from one that got a broken body.
  EXPECT_EQ(codec.DecodeRequest("").status, EnvelopeCodec::BodyStatus::Absent);
}

TEST(DevServerEnvelopeCodec, RefusesEverythingElse) {
  const EnvelopeCodec codec(kKey, kIv);
  const EnvelopeCodec other(kKey, "0123456789abcdef");
  const std::string field = FormBody::Encode(codec.FieldName()) + "=";
  // Each entry is refused for its own reason, noted beside it where it is not plain. The last is
  // over the size limit because the field name comes on top of kMaxBodyBytes of value.
  const std::string cases[] = {
      "garbage",
      "request=" +
          FormBody::Encode(platform::crypto::AesCbc::EncryptToBase64("{}", kKey, kIv)),  // plain name
      field + "not-base64!",
      field +
          FormBody::Encode(platform::crypto::AesCbc::EncryptToBase64("[1,2]", kKey, kIv)),  // not an object
      field + FormBody::Encode(platform::crypto::AesCbc::EncryptToBase64("{\"a\":", kKey, kIv)),  // not JSON
      other.EncodeRequest("{}"),                                    // another key's field and value
      codec.EncodeRequest("{}") + "&" + codec.EncodeRequest("{}"),  // two fields
      field + "%zz",
      codec.EncodeRequest(std::string(100, '[') + std::string(100, ']')),  // too deep
      field + std::string(EnvelopeCodec::kMaxBodyBytes, 'A'),
  };
  for (const std::string& body : cases) {
    // The message is cut to 60 characters because the last body is as long as the limit.
    EXPECT_EQ(codec.DecodeRequest(body).status, EnvelopeCodec::BodyStatus::Bad) << body.substr(0, 60);
  }
}

TEST(DevServerEnvelopeCodec, RepliesAreTheEncryptedEnvelope) {
  const EnvelopeCodec codec(kKey, kIv);
  const auto envelope = platform::json::JsonText::Parse(
      codec.DecryptReply(codec.EncodeReply(ResultCode::Ok, Json{{"user_idx", 42}})));
  ASSERT_TRUE(envelope.has_value());
  // Comparing the text also fixes the order code, message, data. That needs a Json type that keeps
  // insertion order, as a sorted one would put data before message.
  EXPECT_EQ(platform::json::JsonText::Dump(*envelope),
            R"({"code":0,"message":"success","data":{"user_idx":42}})");
}

TEST(DevServerSessionStore, FindsItsCookieAmongOthers) {
  // The name must match as a whole, so XVORRAK_SESSION does not count, while spaces around name
  // and value are dropped. An empty token means that no cookie was found.
  const struct {
    const char* header;
    const char* token;
  } cases[] = {{"VORRAK_SESSION=abc", "abc"},
               {"a=b; VORRAK_SESSION=abc; c=d", "abc"},
               {" VORRAK_SESSION = abc ", "abc"},
               {"XVORRAK_SESSION=abc", ""},
               {"", ""},
               {"VORRAK_SESSION", ""}};
  for (const auto& c : cases) EXPECT_EQ(SessionStore::TokenIn(c.header), c.token) << c.header;
}

TEST(DevServerSessionStore, ASecondSignInReplacesTheFirstSession) {
  SessionStore sessions;
  // Create returns the whole name=token text, and UserOf takes it in the same form, as a Cookie
  // header would carry it.
  const std::string first = sessions.Create(5);
  const std::string second = sessions.Create(5);
  ASSERT_EQ(first.rfind("VORRAK_SESSION=", 0), 0u);
  EXPECT_EQ(first.size(), std::string("VORRAK_SESSION=").size() + SessionStore::kTokenLength);
  // A user has one session at most, so the first cookie stops working as soon as the second is
  // made.
  EXPECT_FALSE(sessions.UserOf(first).has_value());
  EXPECT_EQ(sessions.UserOf(second), 5);
  EXPECT_FALSE(sessions.UserOf("VORRAK_SESSION=" + std::string(32, 'z')).has_value());
}

TEST(DevServerRouter, MatchesPatternsByMethodAndSegment) {
  Router router;
  // A part in braces matches one segment and is stored under its name; the other parts must be
  // equal.
  router.Add(HttpMethod::Post, "/user/{user_idx}/tank/{tank_idx}/buy/gold", Router::Body::None,
             Router::Access::SignedIn, [](RequestContext&) { return Reply::Ok(); });
  router.Add(HttpMethod::Get, "/user/{user_idx}", Router::Body::None, Router::Access::SignedIn,
             [](RequestContext&) { return Reply::Ok(); });
  const auto match = router.Find(HttpMethod::Post, "/user/42/tank/3/buy/gold");
  ASSERT_NE(match.route, nullptr);
  // Parameters stay text here. Whether they are valid numbers is decided after the match.
  EXPECT_EQ(match.params.at("user_idx"), "42");
  EXPECT_EQ(match.params.at("tank_idx"), "3");
  // In turn: a segment too few, a segment too many, an empty user_idx, and a different last word.
  for (const char* path : {"/user/42/tank/3/buy", "/user/42/tank/3/buy/gold/x", "/user//tank/3/buy/gold",
                           "/user/42/tank/3/buy/ruby"}) {
    EXPECT_EQ(router.Find(HttpMethod::Post, path).route, nullptr) << path;
  }
  // The same path is found for Get on the next line, so the method is part of the match.
  EXPECT_EQ(router.Find(HttpMethod::Post, "/user/42").route, nullptr) << "wrong method";
  EXPECT_NE(router.Find(HttpMethod::Get, "/user/42").route, nullptr);
}

}  // namespace
}  // namespace devserver
