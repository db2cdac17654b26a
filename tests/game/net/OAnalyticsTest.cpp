/*
 * Posts analytics documents to a local store and checks the address, the members added to each
 * document and the log. Set does not wait for the delivery, so tests step the world until a log
 * line shows the outcome or, for refused documents, for some frames to show that nothing is sent.
 * The bed puts the store's address into the settings before the analytics object is fetched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "engine/core/Log.h"
#include "game/net/AnalyticsRequest.h"
#include "game/net/NetSettings.h"
#include "game/net/OAnalytics.h"
#include "platform/json/JsonText.h"
#include "tests/game/net/NetTestBed.h"
#include "tests/testkit/http/LocalHttpServer.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using platform::json::Json;

// A document store on loopback that answers every document with `status`.
class DocumentStore {
 public:
  explicit DocumentStore(int status = 201) {
    _http.Post(".*", [status](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(R"({"result":"created"})", "application/json");
    });
    EXPECT_TRUE(_http.Start());
  }
  // The slash belongs to the address: app key and kind are appended to it directly, giving
  // /vorrak/destroyer_stat/ as the path.
  std::string Url() const { return _http.BaseUrl() + "/"; }
  std::vector<testkit::RecordedRequest> Documents() const { return _http.Requests(); }

 private:
  testkit::LocalHttpServer _http;
};

struct AnalyticsBed {
  explicit AnalyticsBed(const DocumentStore& store) {
    // The sim member is built before this body runs, and UseFixedDevice needs it, as it gives the
    // device to the current world.
    NetSettings::Use(nettest::TestSettings(
        {{"analytics.url", store.Url()}, {"connectivity.probe_url", "http://127.0.0.1:1/"}}));
    nettest::UseFixedDevice();
  }
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      sim.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  testkit::SimulatedWorld sim;
};

TEST(OAnalyticsTest, PostsTheDocumentWithTheDeviceAndTimeMembersToAppKeyAndKind) {
  DocumentStore store;
  AnalyticsBed bed(store);
  LogCapture log;
  OAnalytics* analytics = OAnalytics::GetSharedInstance();
  EXPECT_EQ(OAnalytics::GetSharedInstance(), analytics);
  EXPECT_TRUE(analytics->GetGameObject().IsPersistent());
  analytics->SetAppKey("vorrak");
  analytics->Set("destroyer_stat", Json::parse(R"({"kill_count":3})"));
  // The store's answer is logged when it arrives, so this text marks the end of the delivery.
  ASSERT_TRUE(bed.StepUntil([&] { return log.Contains("{\"result\":\"created\"}"); }));

  const auto documents = store.Documents();
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].path, "/vorrak/destroyer_stat/");
  EXPECT_EQ(documents[0].Header("Content-Type"), "application/json");
  const std::optional<Json> body = platform::json::JsonText::Parse(documents[0].body);
  ASSERT_TRUE(body.has_value());
  std::vector<std::string> keys;
  for (const auto& member : body->items()) keys.push_back(member.key());
  // The caller's own members come first and the added ones follow in this order.
  EXPECT_EQ(keys, (std::vector<std::string>{"kill_count", "uuid", "os", "device_model", "created_at"}));
  // The store never sees the identifier the game server signs the guest in by.
  EXPECT_EQ((*body)["uuid"], AnalyticsRequest::AnonymousId(nettest::kUuid));
  EXPECT_EQ(documents[0].body.find(nettest::kUuid), std::string::npos);
  EXPECT_EQ((*body)["os"], nettest::kOs);
  EXPECT_EQ((*body)["device_model"], nettest::kModel);
  // Date and time with exactly three digits of milliseconds and no zone suffix.
  EXPECT_TRUE(std::regex_match((*body)["created_at"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})")));
  // Only the start of the body is compared, which leaves out the changing created_at. The uuid is
  // starred here although it is already the anonymous form.
  EXPECT_TRUE(
      log.Contains(store.Url() + "vorrak/destroyer_stat/ " +
                   nettest::LoggedBody("{\"kill_count\":3,\"uuid\":\"***\"", documents[0].body.size())));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST(OAnalyticsTest, RefusedDocumentsAreLoggedAndNotSent) {
  DocumentStore store;
  AnalyticsBed bed(store);
  OAnalytics* analytics = OAnalytics::GetSharedInstance();
  LogCapture log;
  // No app key has been set yet, so the document is refused although its data is fine.
  analytics->Set("test", Json::parse(R"({"a":1})"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "app key is null"));
  analytics->SetAppKey("vorrak");
  analytics->Set("test", Json());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "data is null"));
  // The caller's os would clash with the member added to each document, so the document is refused
  // and the caller's value is not overwritten.
  analytics->Set("test", Json::parse(R"({"a":1,"os":"mine"})"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already holds"));
  // Gives a wrongly sent document time to reach the store.
  bed.sim.Step(30);
  EXPECT_TRUE(store.Documents().empty());
}

TEST(OAnalyticsTest, AnUndeliveredDocumentIsLoggedAsAnError) {
  DocumentStore store(500);
  AnalyticsBed bed(store);
  OAnalytics* analytics = OAnalytics::GetSharedInstance();
  analytics->SetAppKey("vorrak");
  LogCapture log;
  analytics->Set("test", Json::parse(R"({"a":1})"));
  ASSERT_TRUE(bed.StepUntil([&] { return log.Contains(LogLevel::Error, "HTTP error 500"); }));
  // The failure is logged after a single request, without a second attempt before it.
  EXPECT_EQ(store.Documents().size(), 1u);
}

TEST(OAnalyticsTest, CreatedAtIsUtcWithThreeDigitsOfMilliseconds) {
  using namespace std::chrono;
  const system_clock::time_point second{seconds(1535789109)};
  // The milliseconds are padded, 7 giving .007; written as .7 they would read as 700.
  EXPECT_EQ(AnalyticsRequest::FormatDatetime(second + milliseconds(7)), "2018-09-01T08:05:09.007");
  EXPECT_EQ(AnalyticsRequest::FormatDatetime(second + milliseconds(450)), "2018-09-01T08:05:09.450");
  EXPECT_NE(AnalyticsRequest::AnonymousId("a"), AnalyticsRequest::AnonymousId("b"));
  EXPECT_EQ(AnalyticsRequest::AnonymousId("a").size(), 64u);
}

}  // namespace
