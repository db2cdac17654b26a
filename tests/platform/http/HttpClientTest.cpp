/*
 * Exercises the HTTP client against a local server: what goes over the wire, how responses and
 * failures are reported, and when callbacks run. Send only starts a request and returns an id; the
 * callback runs later, from Pump, on the thread that pumps. The tests therefore send, pump until a
 * condition holds, and then inspect both the response and the requests the server recorded. A
 * response with networkError set has no usable HTTP answer, while httpError marks an answer whose
 * status counts as a failure. URLs with the ftp scheme serve as requests that fail at once without
 * any traffic.
 */
#include "platform/http/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "tests/platform/http/PumpUntil.h"
#include "tests/testkit/http/LocalHttpServer.h"

namespace platform::http {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
 protected:
  // Sets up the routes before starting the server, so no request can arrive ahead of its handler.
  void SetUp() override {
    _server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body, "text/plain");
    });
    _server.Get("/cookie", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("Set-Cookie", "sid=abc123; Path=/; HttpOnly");
      response.set_header("X-Mixed-Case", "Value");
      response.set_content("{}", "application/json");
    });
    _server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
      // Differs from the cookie that /cookie sets, so a test can tell which of the two responses
      // it received.
      response.set_header("Set-Cookie", "stale=1");
      response.set_redirect("/cookie");
    });
    // The digits in the path become the status, so /status/503 answers 503.
    _server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      response.set_content("missing", "text/plain");
    });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // The hold of up to 5 s is longer than both the 200 ms timeout and the 3 s limit in the
      // timeout test, so a quick end there comes from the client giving up.
      _server.WaitUnlessStopping(5s);
      response.set_content("late", "text/plain");
    });
    _server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(4096, 'b'), "text/plain");
    });
    ASSERT_TRUE(_server.Start());
  }

  std::string Url(const std::string& path) const { return _server.BaseUrl() + path; }

  // Sends and pumps until the callback ran.
  HttpResponse Exchange(HttpRequest request) { return Exchange(_client, std::move(request)); }
  // Pumps the given client until the callback has stored its response. When the wait runs out, the
  // expectation fails and a default response is returned, which by itself would pass an Ok check.
  HttpResponse Exchange(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](HttpResponse response) { result = std::move(response); });
    EXPECT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    return result.value_or(HttpResponse());
  }

  // The server outlives the clients, so pooled connections close before it stops.
  testkit::LocalHttpServer _server;
  HttpClient _client;
};

TEST_F(HttpClientTest, GetReturnsStatusAndBody) {
  const HttpResponse response = Exchange(HttpRequest::Get(Url("/hello")));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.error, "");
  ASSERT_EQ(_server.RequestCount(), 1u);
  EXPECT_EQ(_server.Requests()[0].method, "GET");
  EXPECT_EQ(_server.Requests()[0].body, "");
}

TEST_F(HttpClientTest, CompletionNeverRunsInsideSend) {
  // The ftp and empty URLs fail without any network wait, which makes them the cases most likely
  // to tempt an implementation into calling back directly. They too stay pending until a Pump
  // delivers them.
  for (const std::string& url : {Url("/hello"), std::string("ftp://127.0.0.1/"), std::string("")}) {
    bool called = false;
    _client.Send(HttpRequest::Get(url), [&](HttpResponse) { called = true; });
    EXPECT_FALSE(called) << url;
    EXPECT_EQ(_client.PendingCount(), 1u);
    EXPECT_TRUE(PumpUntil(_client, [&] { return called; })) << url;
    EXPECT_EQ(_client.PendingCount(), 0u);
  }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
  // The third URL has no scheme and is refused as well, not completed to http. Status 0 shows that
  // no server answered.
  for (const char* url : {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1/hello", ""}) {
    const HttpResponse response = Exchange(HttpRequest::Get(url));
    EXPECT_TRUE(response.networkError) << url;
    EXPECT_EQ(response.status, 0) << url;
    EXPECT_FALSE(response.error.empty()) << url;
  }
}

TEST_F(HttpClientTest, FormPostPercentEncodesNameAndValue) {
  // Base64 texts carry "+", "/" and "="; a bare "+" would arrive as a space.
  const HttpResponse response =
      Exchange(HttpRequest::PostForm(Url("/echo"), "fWwn+0zc/w6Z==", "a+b/c= &%\xc3\xa9~._-"));
  EXPECT_TRUE(response.Ok());
  const auto requests = _server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // "+", "/" and "=" become %2B, %2F and %3D, a space becomes %20 and not "+", and the two bytes
  // of the accented letter are escaped one by one. The unreserved "~._-" pass unchanged, and the
  // single bare "=" separates name from value.
  EXPECT_EQ(requests[0].body, "fWwn%2B0zc%2Fw6Z%3D%3D=a%2Bb%2Fc%3D%20%26%25%C3%A9~._-");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, EmptyFormPostSendsNoBody) {
  const HttpResponse response = Exchange(HttpRequest::PostEmptyForm(Url("/echo")));
  EXPECT_TRUE(response.Ok());
  const auto requests = _server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, "");
  // The explicit zero tells the server that no body follows, so it does not have to wait for one
  // or reject the POST for lacking a length.
  EXPECT_EQ(requests[0].Header("Content-Length"), "0");
}

TEST_F(HttpClientTest, JsonPostSendsTheBodyAsItIs) {
  const std::string json = std::string("{\"kill_count\":3,\"nick\":\"\xed\x83\xb1\",\"nul\":\"a\0b\"}", 37);
  const HttpResponse response = Exchange(HttpRequest::PostJson(Url("/echo"), json));
  EXPECT_EQ(response.body, json);
  const auto requests = _server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, json);
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
  // With "Expect: 100-continue" a client holds the body back until the server sends an interim
  // answer, which adds a delay when the server does not.
  EXPECT_FALSE(requests[0].HasHeader("Expect"));
}

TEST_F(HttpClientTest, RequestHeadersArriveWithoutLineBreaks) {
  // One good header and three bad ones: a line break inside a value, a colon inside a name, and an
  // empty name. The value is kept without its CR and LF, so "one", CR, LF, "X-Evil: 1" arrives as
  // "oneX-Evil: 1" and cannot start a header of its own. The request still goes out.
  HttpRequest request = HttpRequest::Get(Url("/hello"));
  request.headers = {
      {"Cookie", "sid=abc123"}, {"X-Injected", "one\r\nX-Evil: 1"}, {"X-Bad: 2", "x"}, {"", "empty"}};
  engine::LogCapture log;
  EXPECT_TRUE(Exchange(std::move(request)).Ok());
  const auto requests = _server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Cookie"), "sid=abc123");
  EXPECT_EQ(requests[0].Header("X-Injected"), "oneX-Evil: 1");
  EXPECT_FALSE(requests[0].HasHeader("X-Evil"));
  EXPECT_FALSE(requests[0].HasHeader("X-Bad"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "line breaks or bad names removed"));
  // The warning must not carry header values, since a cookie can hold a session id.
  EXPECT_FALSE(log.Contains("sid=abc123"));
}

TEST_F(HttpClientTest, ResponseHeadersAreReadWithoutRegardToCase) {
  const HttpResponse response = Exchange(HttpRequest::Get(Url("/cookie")));
  EXPECT_EQ(response.Header("SET-COOKIE"), "sid=abc123; Path=/; HttpOnly");
  EXPECT_EQ(response.Header("set-cookie"), "sid=abc123; Path=/; HttpOnly");
  EXPECT_EQ(response.Header("x-mixed-case"), "Value");
  EXPECT_EQ(response.Header("X-Absent"), std::nullopt);
  // Header lines end in CR LF on the wire; none of that may remain in the stored names and values.
  for (const auto& [name, value] : response.headers) {
    EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
  }
}

TEST_F(HttpClientTest, ARedirectIsAnHttpErrorWithItsOwnHeaders) {
  const HttpResponse response = Exchange(HttpRequest::Get(Url("/redirect")));
  EXPECT_EQ(response.status, 302);
  EXPECT_TRUE(response.httpError);
  EXPECT_EQ(response.Header("Set-Cookie"), "stale=1");
  // A single recorded request shows that /cookie was never fetched.
  ASSERT_EQ(_server.RequestCount(), 1u);
  EXPECT_EQ(_server.Requests()[0].path, "/redirect");
}

TEST_F(HttpClientTest, StatusesFrom400AreHttpErrors) {
  for (int status : {400, 404, 500, 503}) {
    const HttpResponse response = Exchange(HttpRequest::Get(Url("/status/" + std::to_string(status))));
    EXPECT_EQ(response.status, status);
    EXPECT_TRUE(response.httpError) << status;
    EXPECT_FALSE(response.networkError) << status;
    // The body of an error answer is kept, so callers can still read what the server said.
    EXPECT_EQ(response.body, "missing");
    EXPECT_EQ(response.error, "HTTP error " + std::to_string(status));
  }
  const HttpResponse created = Exchange(HttpRequest::Get(Url("/status/201")));
  EXPECT_TRUE(created.Ok());
  EXPECT_EQ(created.status, 201);
}

// A port bound on 127.0.0.1 that nobody listens on: connections to it are refused.
class ClosedPort {
 public:
  ClosedPort() : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname takes this as input and output: the buffer size going in, the size of the
    // address coming out.
    socklen_t length = sizeof(address);
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
  }
  // Holding the socket open until here keeps the port reserved, so no other program can start
  // listening on it during the test.
  ~ClosedPort() { ::close(_socket); }
  int Port() const { return _port; }

 private:
  int _socket;
  int _port = 0;
};

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
  ClosedPort closed;
  // The port stays 0 when the bind failed; the test stops here instead of connecting to port 0.
  ASSERT_NE(closed.Port(), 0);
  const HttpResponse response =
      Exchange(HttpRequest::PostForm("http://127.0.0.1:" + std::to_string(closed.Port()) + "/x", "a", "b"));
  EXPECT_TRUE(response.networkError);
  EXPECT_FALSE(response.httpError);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, TimeOutIsANetworkError) {
  HttpRequest request = HttpRequest::Get(Url("/slow"));
  request.timeout = 200ms;
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse response = Exchange(std::move(request));
  EXPECT_TRUE(response.networkError);
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
  // The server would hold its answer for 5 s, so ending within 3 s shows that the client did not
  // wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClientTest, BodyLongerThanTheCapIsANetworkError) {
  HttpClient::Options options;
  // The body of /big is 4096 bytes, four times this cap. What was received before the cap is
  // dropped, not returned as a short body.
  options.maxBodyBytes = 1024;
  HttpClient small(options);
  const HttpResponse response = Exchange(small, HttpRequest::Get(Url("/big")));
  EXPECT_TRUE(response.networkError);
  EXPECT_EQ(response.error, "response body larger than 1024 bytes");
  EXPECT_EQ(response.body, "");
  // The default client accepts the same body, so the failure above comes from the option and not
  // from the route.
  EXPECT_EQ(Exchange(HttpRequest::Get(Url("/big"))).body.size(), 4096u);
}

TEST_F(HttpClientTest, CancelledInFlightRequestNeverCallsBack) {
  bool called = false;
  const auto id = _client.Send(HttpRequest::Get(Url("/slow")), [&](HttpResponse) { called = true; });
  // Waits until the server has the request, so the cancel hits one that is truly in flight.
  ASSERT_TRUE(PumpUntil(_client, [&] { return _server.RequestCount() == 1; }));
  EXPECT_TRUE(_client.Cancel(id));
  EXPECT_EQ(_client.PendingCount(), 0u);
  // The first cancel removed the id, so a second one finds nothing and returns false.
  EXPECT_FALSE(_client.Cancel(id));
  // Keeps pumping for a while, so a completion that slipped past the cancel would have its chance
  // to run.
  PumpFor(_client, 100ms);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, CancelledFinishedRequestNeverCallsBack) {
  // Failed at once: finished, but not yet delivered.
  bool called = false;
  const auto id = _client.Send(HttpRequest::Get("ftp://x/"), [&](HttpResponse) { called = true; });
  EXPECT_TRUE(_client.Cancel(id));
  _client.Pump();
  EXPECT_FALSE(called);
  // A callback cancelling another whose completion waits in the same Pump.
  HttpClient::RequestId second;
  bool secondCalled = false;
  // "second" is captured by reference and gets its value on the next line; that works because the
  // callback does not run before Pump. Both requests have already failed by then, so the first
  // callback cancels one that waits right behind it.
  _client.Send(HttpRequest::Get("ftp://x/"), [&](HttpResponse) { EXPECT_TRUE(_client.Cancel(second)); });
  second = _client.Send(HttpRequest::Get("ftp://x/"), [&](HttpResponse) { secondCalled = true; });
  _client.Pump();
  EXPECT_FALSE(secondCalled);
  EXPECT_EQ(_client.PendingCount(), 0u);
  // A default id names no request.
  EXPECT_FALSE(_client.Cancel(HttpClient::RequestId{}));
}

TEST_F(HttpClientTest, RequestSentFromACallbackCompletesInALaterPump) {
  // A Pump leaves requests sent from its own callbacks for the next one. Without that, a callback
  // that resends after an immediate failure could keep a single Pump busy forever.
  bool inner = false;
  _client.Send(HttpRequest::Get("ftp://x/"), [&](HttpResponse) {
    _client.Send(HttpRequest::Get("ftp://y/"), [&](HttpResponse) { inner = true; });
  });
  _client.Pump();
  EXPECT_FALSE(inner);
  EXPECT_EQ(_client.PendingCount(), 1u);
  _client.Pump();
  EXPECT_TRUE(inner);
}

// Covers both states a request can be in when the client goes away: waiting on the server, and
// finished but undelivered. The flag is declared outside the inner scope, so the callbacks could
// still write to it during destruction.
TEST_F(HttpClientTest, DestroyingTheClientDropsItsRequests) {
  bool called = false;
  {
    HttpClient client;
    client.Send(HttpRequest::Get(Url("/slow")), [&](HttpResponse) { called = true; });
    ASSERT_TRUE(PumpUntil(client, [&] { return _server.RequestCount() == 1; }));
    client.Send(HttpRequest::Get("ftp://x/"), [&](HttpResponse) { called = true; });  // finished, undelivered
  }
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ConcurrentRequestsEachCompleteOnce) {
  constexpr int kCount = 20;
  // A multiset keeps duplicates, so a request that completed twice would make the final comparison
  // fail.
  std::multiset<uint64_t> completed;
  std::set<uint64_t> sent;
  for (int i = 0; i < kCount; ++i) {
    // The callback needs the id that Send has yet to return. The shared pointer lets it read the
    // value later, since completions wait for a Pump and the assignment is done by then.
    auto id = std::make_shared<HttpClient::RequestId>();
    *id =
        _client.Send(i % 2 ? HttpRequest::Get(Url("/hello")) : HttpRequest::PostForm(Url("/echo"), "n", "v"),
                     [&completed, id](HttpResponse response) {
                       EXPECT_TRUE(response.Ok());
                       completed.insert(id->value);
                     });
    sent.insert(id->value);
  }
  // Fewer ids than requests would mean that two requests shared one.
  EXPECT_EQ(sent.size(), size_t(kCount));
  ASSERT_TRUE(PumpUntil(_client, [&] { return _client.PendingCount() == 0; }));
  EXPECT_EQ(completed, std::multiset<uint64_t>(sent.begin(), sent.end()));
}

}  // namespace
}  // namespace platform::http
