/*
 * Checks certificate verification over HTTPS against a local server whose certificates are minted
 * for each test. The same request runs twice in different settings: a client with default options
 * has to refuse the server, and one that is given the signing authority's file has to accept it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/http/HttpClient.h"
#include "tests/platform/http/PumpUntil.h"
#include "tests/testkit/http/LocalHttpServer.h"
#include "tests/testkit/http/TestCertificates.h"

namespace platform::http {
namespace {

class HttpClientTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto minted = testkit::TestCertificates::Mint();
    ASSERT_TRUE(minted.has_value());
    // Both members are optional because they are filled only after minting has succeeded; the
    // server needs the certificate and key paths when it is constructed.
    _certificates.emplace(std::move(*minted));
    _server.emplace(
        testkit::LocalHttpServer::Tls{_certificates->CertificateFile(), _certificates->PrivateKeyFile()});
    _server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secure", "text/plain");
    });
    ASSERT_TRUE(_server->Start());
  }

  HttpResponse Exchange(HttpClient& client) {
    std::optional<HttpResponse> result;
    client.Send(HttpRequest::Get(_server->BaseUrl() + "/hello"),
                [&](HttpResponse r) { result = std::move(r); });
    EXPECT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    return result.value_or(HttpResponse());
  }

  // Declared before the server, so the certificates outlive it.
  std::optional<testkit::TestCertificates> _certificates;
  std::optional<testkit::LocalHttpServer> _server;
};

TEST_F(HttpClientTlsTest, UntrustedCertificateIsRefused) {
  HttpClient client;
  const HttpResponse response = Exchange(client);
  EXPECT_TRUE(response.networkError);
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  // The handshake fails before any HTTP data is sent, so the server never sees a request.
  EXPECT_EQ(_server->RequestCount(), 0u);
}

TEST_F(HttpClientTlsTest, CertificateSignedByTheGivenAuthorityIsAccepted) {
  HttpClient::Options options;
  options.caFile = _certificates->CaFile();
  HttpClient client(options);
  const HttpResponse response = Exchange(client);
  EXPECT_TRUE(response.Ok()) << response.error;
  EXPECT_EQ(response.body, "secure");
}

}  // namespace
}  // namespace platform::http
