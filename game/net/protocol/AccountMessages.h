/*
 * Pairs two account requests with the reply types they create. Init picks the HTTP method, GetURI
 * derives the path from user_idx, and GetResponseInstance supplies the reply object. user_idx
 * starts at 0, so it has to be filled before the path is built.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Account messages: ChangeNickname, StepTutorial. Their replies carry code and message only.
namespace WebProtocol::ToClient {

// Refused names come back as 24 (slang) or 25 (too long).
class ChangeNickname : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.ChangeNickname"; }
};

class StepTutorial : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.StepTutorial"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class ChangeNickname : public Request {
 public:
  int64_t user_idx = 0;
  // Goes into the body unchanged and without a local check; the reply's code tells whether the
  // name was accepted.
  std::string nickname;

  void Init() override { method = REQUEST_METHOD::POST; }
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/change_nickname"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.ChangeNickname"; }
};

// Advances the server's tutorial step.
class StepTutorial : public Request {
 public:
  int64_t user_idx = 0;

  void Init() override { method = REQUEST_METHOD::POST; }
  // No GetRequestData override accompanies this, so the class itself supplies no step number; the
  // path names only the user.
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/tutorial"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.StepTutorial"; }
};

}  // namespace WebProtocol::ToServer
