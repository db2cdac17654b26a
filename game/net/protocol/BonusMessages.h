/*
 * Describes two bonus requests whose choice travels as a number in the body, while the path says
 * which user, and for a refill which tank, it applies to. Each request creates its own reply type,
 * which adds no parsing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/net/DoubleBonusType.h"
#include "game/net/protocol/WebProtocolRequest.h"
#include "game/net/protocol/WebProtocolResponse.h"

// Bonus messages: DoubleBonus and TankTicketRefill. Their replies carry code and message only.
namespace WebProtocol::ToClient {

class DoubleBonus : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.DoubleBonus"; }
};

class TankTicketRefill : public Response {
 public:
  std::string_view GetClassName() const override { return "WebProtocol.ToClient.TankTicketRefill"; }
};

}  // namespace WebProtocol::ToClient

namespace WebProtocol::ToServer {

class DoubleBonus : public Request {
 public:
  int64_t user_idx = 0;
  // A request left untouched asks for EXP, so set this for another bonus.
  DoubleBonusType doubleBonusType = DoubleBonusType::EXP;

  void Init() override { method = REQUEST_METHOD::POST; }
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override { return UserPath(user_idx) + "/double_bonus"; }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.DoubleBonus"; }
};

class TankTicketRefill : public Request {
 public:
  // The values are explicit because GetRequestData casts them straight into the body's "type";
  // keep them in step with the server.
  enum class REFILL_TYPE : int { ADS = 0, RUBY = 1 };

  int64_t user_idx = 0;
  int32_t tank_idx = 0;  // one-based tank
  REFILL_TYPE type = REFILL_TYPE::ADS;

  void Init() override { method = REQUEST_METHOD::POST; }
  std::optional<Json> GetRequestData() const override;
  std::unique_ptr<Response> GetResponseInstance() const override;
  std::string GetURI() const override {
    // With tank_idx 3 the user's path gains "/tank/3/ticket_refill"; the default 0 names no tank,
    // since numbering starts at one.
    return UserPath(user_idx) + "/tank/" + std::to_string(tank_idx) + "/ticket_refill";
  }
  std::string_view GetClassName() const override { return "WebProtocol.ToServer.TankTicketRefill"; }
};

}  // namespace WebProtocol::ToServer
