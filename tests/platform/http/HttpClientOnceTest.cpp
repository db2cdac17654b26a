// A request reaches the server at most once: a connection that dies after the server read the
// request is a network error, never a silent second send; redirects are not followed.
#include <gtest/gtest.h>

#include <optional>

#include "platform/http/HttpClient.h"
#include "tests/platform/http/PumpUntil.h"
#include "tests/testkit/http/KeepAliveDropServer.h"
#include "tests/testkit/http/LocalHttpServer.h"

namespace platform::http {
namespace {

// Turns the asynchronous Send into a blocking call by pumping until the callback has stored its
// response. If none arrives, the failed expectation reports it; the default response returned then
// counts as Ok, so later checks alone could miss it.
HttpResponse Exchange(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> result;
  client.Send(std::move(request), [&](HttpResponse response) { result = std::move(response); });
  EXPECT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
  return result.value_or(HttpResponse());
}

class HttpClientOnceTest : public ::testing::Test {
 protected:
  // A first exchange that would leave a kept-alive connection in the pool.
  void Warm() { EXPECT_TRUE(Exchange(_client, HttpRequest::Get(_server.BaseUrl() + "/hello")).Ok()); }

  // Declared before the client, so it is destroyed after it and pooled connections close first.
  testkit::KeepAliveDropServer _server;
  HttpClient _client;
};

TEST_F(HttpClientOnceTest, ARequestIsNeverSentAgainWhenAReusedConnectionDrops) {
  ASSERT_TRUE(_server.Start());
  Warm();
  const HttpResponse response =
      Exchange(_client, HttpRequest::PostForm(_server.BaseUrl() + "/auth", "a", "b"));
  EXPECT_TRUE(response.Ok()) << response.error;
  // A silent resend would count as 2 here even though the response looks fine.
  EXPECT_EQ(_server.Arrivals("/auth"), 1);
}

TEST_F(HttpClientOnceTest, AConnectionDroppedAfterTheServerReadTheRequestIsANetworkError) {
  _server.AlwaysDrop("/auth");
  ASSERT_TRUE(_server.Start());
  // The cold pass comes first, because Warm would leave the client with an earlier exchange behind
  // it.
  for (bool warm : {false, true}) {
    SCOPED_TRACE(warm ? "after another request" : "first request");
    if (warm) Warm();
    // Arrivals add up over both passes, so each one compares with its own starting count.
    const int before = _server.Arrivals("/auth");
    const HttpResponse response =
        Exchange(_client, HttpRequest::PostForm(_server.BaseUrl() + "/auth", "a", "b"));
    EXPECT_TRUE(response.networkError);
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(_server.Arrivals("/auth"), before + 1);
  }
}

TEST(HttpClientRedirectTest, ARedirectIsNotFollowedAndFails) {
  testkit::LocalHttpServer other;
  // The target would answer a POST with success, so a followed redirect would show both in the
  // response and in this server's request count.
  other.Post("/auth", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("taken", "text/plain");
  });
  ASSERT_TRUE(other.Start());
  testkit::LocalHttpServer server;
  const std::string target = other.BaseUrl() + "/auth";
  for (int status : {301, 302, 307, 308}) {
    // Captures by value, because the handler runs after the loop variable is gone.
    server.Post("/auth/" + std::to_string(status), [=](const httplib::Request&, httplib::Response& response) {
      response.set_redirect(target, status);
    });
  }
  ASSERT_TRUE(server.Start());
  HttpClient client;
  // Clients that follow redirects commonly turn a POST into a GET on 301 and 302 but repeat method
  // and body on 307 and 308, so both kinds are covered.
  for (int status : {301, 302, 307, 308}) {
    SCOPED_TRACE(status);
    const HttpResponse response = Exchange(
        client,
        HttpRequest::PostForm(server.BaseUrl() + "/auth/" + std::to_string(status), "secret", "body"));
    EXPECT_EQ(response.status, status);
    EXPECT_TRUE(response.httpError);
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(response.error, "HTTP redirect " + std::to_string(status) + " not followed");
  }
  EXPECT_EQ(other.RequestCount(), 0u);
}

}  // namespace
}  // namespace platform::http
