/*
 * Speaks the server's protocol for the tests. Get and PostRaw attach the stored cookie, if there
 * is one, and hand the HTTP result to Read, which decrypts the body into an Envelope. Post
 * encrypts its JSON and goes through PostRaw, so a test can call PostRaw itself to send a body
 * that was never encrypted. UserPath names a real account once a sign-in has succeeded or a
 * session was shared.
 */
#include "tests/tools/devserver/DevClient.h"

#include <httplib.h>

#include "platform/json/JsonText.h"

namespace devserver::test {

int Envelope::Code() const {
  // -1 means no usable envelope, so a lost connection or an unreadable body cannot pass for code
  // 0.
  return json ? (*json)["code"].get<int>() : -1;
}

const Json& Envelope::Data() const {
  static const Json kNull;
  return json ? (*json)["data"] : kNull;
}

DevClient::DevClient(int port)
    : _codec(kKey, kIv), _http(std::make_unique<httplib::Client>("127.0.0.1", port)) {
  _http->set_connection_timeout(5);
  _http->set_read_timeout(10);
}

DevClient::~DevClient() = default;

Envelope DevClient::Read(const httplib::Result& result) {
  Envelope envelope;
  // With no HTTP reply, status stays 0 and json stays empty.
  if (!result) return envelope;
  envelope.status = result->status;
  envelope.setCookie = result->get_header_value("Set-Cookie");
  auto json = platform::json::JsonText::Parse(_codec.DecryptReply(result->body));
  // Code and Data index these keys unchecked, so an object lacking one is dropped here.
  if (json && json->is_object() && json->contains("code") && json->contains("message") &&
      json->contains("data")) {
    envelope.json = std::move(json);
  }
  return envelope;
}

Envelope DevClient::Get(const std::string& path) {
  httplib::Headers headers;
  if (!_cookie.empty()) headers.emplace("Cookie", _cookie);
  const httplib::Result result = _http->Get(path.c_str(), headers);
  return Read(result);
}

Envelope DevClient::PostRaw(const std::string& path, const std::string& formBody) {
  httplib::Headers headers;
  if (!_cookie.empty()) headers.emplace("Cookie", _cookie);
  const httplib::Result result =
      _http->Post(path.c_str(), headers, formBody, "application/x-www-form-urlencoded");
  return Read(result);
}

Envelope DevClient::Post(const std::string& path, const std::optional<Json>& body) {
  return PostRaw(path, body ? _codec.EncodeRequest(platform::json::JsonText::Dump(*body)) : std::string());
}

Envelope DevClient::SignInWith(const Json& body) {
  Envelope envelope = Post("/auth", body);
  // A refused sign-in leaves the earlier cookie and user number in place.
  if (envelope.Code() == 0) {
    _cookie = envelope.setCookie;
    _userIdx = envelope.Data()["user_idx"].get<int64_t>();
  }
  return envelope;
}

Envelope DevClient::SignIn(const std::string& uuid, const std::string& version) {
  return SignInWith(Json{{"version", version},
                         {"uuid", uuid},
                         {"device_os", "Linux"},
                         {"device_model", "desktop"},
                         {"device_name", "test machine"}});
}

std::string DevClient::UserPath(const std::string& suffix) const {
  return "/user/" + std::to_string(_userIdx) + suffix;
}

}  // namespace devserver::test
