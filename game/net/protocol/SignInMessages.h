/*
 * Declares each sign-in operation as a pair: a ToServer request with the fields to send and a
 * ToClient response with what came back. The caller fills the request's public fields, Init sets
 * the sending options, and GetURI and GetRequestData give the path and body. GetResponseInstance
 * then makes the response of the same name, which reads the reply.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/UserInfo.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Sign-in and platform-account messages: Authorize, AddAuthorizePlatform, ChooseAuth.
namespace WebProtocol::ToClient {

class Authorize : public Response {
 public:
  // Stays 0 until ProcessResponse reads it from the reply.
  int64_t user_idx = 0;

  bool ProcessResponse(const Json& data) override;
  // Replaces the stored sign-in cookie with the first piece of "SET-COOKIE".
  void ProcessWWW(const platform::http::HttpResponse& www) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.Authorize"; }
};

class AddAuthorizePlatform : public Response {
 public:
  // The linked user (code 0) or the user that already owns the platform account (code 8).
  std::optional<UserInfo> userInfo;

  bool ProcessResponse(const Json& data) override;
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.AddAuthorizePlatform"; }
};

// Adds no fields and keeps the base ProcessResponse, which accepts whatever data it is given and
// only stores it in rawData.
class ChooseAuth : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.ChooseAuth"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

// Writes the platform id member: "google_id" or "gamecenter_id" with `id`; nothing for a guest.
void AddPlatformIdKey(Request::Json& body, Request::AUTHORIZE_ID_TYPE type, const std::string& id);

class Authorize : public Request {
 public:
  // While this is GUEST, `id` is left out of the body whatever it holds.
  AUTHORIZE_ID_TYPE type = AUTHORIZE_ID_TYPE::GUEST;
  std::string id;
  std::string version;

  // Without this flag the reply's headers would not be handed to ProcessWWW, and the new cookie
  // would not be stored.
  void Init() override { isReceivedCookie = true; }
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return "/auth"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.Authorize"; }
};

class AddAuthorizePlatform : public Request {
 public:
  // Goes into the path and not into the body: 42 gives "/user/42/add_auth".
  int64_t user_idx = 0;
  AUTHORIZE_ID_TYPE type = AUTHORIZE_ID_TYPE::GUEST;
  std::string id;

  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/add_auth"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.AddAuthorizePlatform"; }
};

class ChooseAuth : public Request {
 public:
  int64_t user_idx = 0;
  AUTHORIZE_ID_TYPE type = AUTHORIZE_ID_TYPE::GUEST;
  std::string id;
  // Written to the body in both cases, so false is sent explicitly and not left out.
  bool choose_me = false;

  // POST is also the base default; setting it here restores it if `method` was changed before Init
  // runs.
  void Init() override { method = REQUEST_METHOD::POST; }
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/choose_auth"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.ChooseAuth"; }
};

}  // namespace WebProtocol::ToServer
