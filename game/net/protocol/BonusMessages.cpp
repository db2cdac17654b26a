/*
 * Builds the one-number bodies of the two bonus requests and creates their matching replies.
 */
#include "game/net/protocol/BonusMessages.h"

namespace WebProtocol::ToServer {

std::optional<Request::Json> DoubleBonus::GetRequestData() const {
  Json body = Json::object();
  body["type"] = static_cast<int>(doubleBonusType);
  return body;
}

std::unique_ptr<Response> DoubleBonus::GetResponseInstance() const {
  return std::make_unique<ToClient::DoubleBonus>();
}

std::optional<Request::Json> TankTicketRefill::GetRequestData() const {
  Json body = Json::object();
  // The enum's number goes on the wire, ADS as 0 and RUBY as 1, so renumbering it changes the
  // message.
  body["type"] = static_cast<int>(type);
  return body;
}

std::unique_ptr<Response> TankTicketRefill::GetResponseInstance() const {
  return std::make_unique<ToClient::TankTicketRefill>();
}

}  // namespace WebProtocol::ToServer
