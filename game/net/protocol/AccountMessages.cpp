/*
 * Builds the JSON body that carries a new nickname, and gives each account request a fresh reply
 * object of its matching type.
 */
#include "game/net/protocol/AccountMessages.h"

namespace WebProtocol::ToServer {

std::optional<Request::Json> ChangeNickname::GetRequestData() const {
  Json body = Json::object();
  body["nickname"] = nickname;
  return body;
}

std::unique_ptr<Response> ChangeNickname::GetResponseInstance() const {
  return std::make_unique<ToClient::ChangeNickname>();
}

std::unique_ptr<Response> StepTutorial::GetResponseInstance() const {
  return std::make_unique<ToClient::StepTutorial>();
}

}  // namespace WebProtocol::ToServer
