#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "tools/devserver/EnvelopeCodec.h"

namespace httplib {
class Client;
class Result;
}  // namespace httplib

namespace devserver::test {

using platform::json::Json;

// What a reply was: the HTTP status, its Set-Cookie, and the decrypted envelope.
struct Envelope {
  int status = 0;
  std::string setCookie;
  std::optional<Json> json;  // none: the body did not decrypt to a JSON object

  int Code() const;
  const Json& Data() const;
};

// The client side of the protocol on loopback, as the game speaks it: one encrypted form field per
// POST, no body on GET, the sign-in cookie sent back on every request.
class DevClient {
 public:
  static constexpr const char* kKey = "7c19b5ae63d4f80b2e95c1a7d3604fb8";
  static constexpr const char* kIv = "c3e19f57b0d2a684";

  explicit DevClient(int port);
  ~DevClient();

  // Guest sign-in; keeps the cookie and user number of a successful one.
  Envelope SignIn(const std::string& uuid, const std::string& version = "1.0.0");
  Envelope SignInWith(const Json& body);

  Envelope Get(const std::string& path);
  Envelope Post(const std::string& path, const std::optional<Json>& body = std::nullopt);
  Envelope PostRaw(const std::string& path, const std::string& formBody);

  // "/user/<own number>" followed by `suffix`.
  std::string UserPath(const std::string& suffix = "") const;
  int64_t UserIdx() const { return _userIdx; }
  const std::string& Cookie() const { return _cookie; }
  void SetCookie(std::string cookie) { _cookie = std::move(cookie); }
  // Speaks for the account `other` signed in to, with its cookie (one session per account).
  void ShareSession(const DevClient& other) {
    _cookie = other._cookie;
    _userIdx = other._userIdx;
  }
  const EnvelopeCodec& Codec() const { return _codec; }

 private:
  Envelope Read(const httplib::Result& result);

  EnvelopeCodec _codec;
  std::unique_ptr<httplib::Client> _http;
  std::string _cookie;
  int64_t _userIdx = -1;
};

}  // namespace devserver::test
